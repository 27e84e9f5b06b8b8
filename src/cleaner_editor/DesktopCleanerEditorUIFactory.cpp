/*
 * Assembles the desktop editor factory and hands it to the shared action manager. The factory
 * receives makeActionContainer as its way to create rows, and the find, text and style editor
 * classes are added before the manager gets it.
 */
#include "cleaner_editor/DesktopCleanerEditorUIFactory.h"

#include "cleaner_editor/FindParameterLayouts.h"
#include "cleaner_editor/QVActionContainer.h"
#include "cleaner_editor/QVCompactContainer.h"
#include "cleaner_editor/StyleEditorClasses.h"
#include "cleaner_editor/TextEditorClasses.h"
#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

std::unique_ptr<CleanerActionContainer> makeActionContainer(CleanerActionContainerKind kind) {
  // Every kind other than `compact` gets the full container.
  if (kind == CleanerActionContainerKind::compact) return std::make_unique<QVCompactContainer>();
  return std::make_unique<QVActionContainer>();
}

std::shared_ptr<CleanerEditorUIFactory> makeDesktopCleanerEditorUIFactory() {
  auto factory = std::make_shared<CleanerEditorUIFactory>(makeActionContainer);
  // This also adds the find layouts to the shared layout registry, so building a factory has an
  // effect beyond the returned object.
  addFindEditorClasses(*factory);
  addTextEditorClasses(*factory);
  addStyleEditorClasses(*factory);
  return factory;
}

void installDesktopCleanerEditorUIFactory() {
  QVCleanerActionManager::shared().setUIFactory(makeDesktopCleanerEditorUIFactory());
}

}  // namespace qv::cleaner_editor
