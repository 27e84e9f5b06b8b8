// The cleaner editor's factory as the desktop application uses it: a CleanerEditorUIFactory whose
// rows are QVActionContainer and QVCompactContainer, with every editor class of the application,
// installed into the shared action registry.
#pragma once

#include <memory>

#include "cleaner_editor/CleanerEditorUIFactory.h"

namespace qv::cleaner_editor {

// A new, empty row container of `kind`.
std::unique_ptr<CleanerActionContainer> makeActionContainer(CleanerActionContainerKind kind);

// The desktop factory, assembled.
std::shared_ptr<CleanerEditorUIFactory> makeDesktopCleanerEditorUIFactory();

// Sets the desktop factory into QVCleanerActionManager::shared(). The application sets none again
// (setUIFactory(nullptr)) before its widgets go away.
void installDesktopCleanerEditorUIFactory();

}  // namespace qv::cleaner_editor
