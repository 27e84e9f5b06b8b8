// CleanerEditorUIFactory is the desktop's maker of parameter editors and row containers, set into
// the action registry at start (QVCleanerActionManager::setUIFactory). Editors are made by class
// name from the classes registered here ("QVCleanerAction" from the start; the owners of the
// derived editors add theirs) and only from layouts the layout registry knows; rows are made by
// the container maker given at construction.
//
// An editor comes back as a CleanerActionEditor that is a `QVCleanerAction` widget without a
// parent: its row keeps it and must destroy it before any widget it was put into.
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/CleanerActionUIFactory.h"
#include "platform/String.h"

namespace qv::cleaner_editor {

class QVCleanerAction;

class CleanerEditorUIFactory final : public CleanerActionUIFactory {
 public:
  using EditorMaker = std::function<std::unique_ptr<QVCleanerAction>(const String& nibName)>;
  using ContainerMaker = std::function<std::unique_ptr<CleanerActionContainer>(CleanerActionContainerKind)>;

  // REQUIRES: `makeContainer` never answers nullptr.
  explicit CleanerEditorUIFactory(ContainerMaker makeContainer);

  // Adds or replaces the editor class `editorClass`.
  void addEditorClass(String editorClass, EditorMaker make);
  // The same for an editor class made as `Editor(nibName)`.
  template <class Editor>
  void addEditorClass(String editorClass) {
    addEditorClass(std::move(editorClass), [](const String& nibName) { return std::make_unique<Editor>(nibName); });
  }

  std::unique_ptr<CleanerActionEditor> makeEditor(StringView editorClass, StringView nibName) override;
  std::unique_ptr<CleanerActionContainer> makeContainer(CleanerActionContainerKind kind) override;

 private:
  ContainerMaker makeContainer_;
  std::map<String, EditorMaker, std::less<>> editorClasses_;
};

}  // namespace qv::cleaner_editor
