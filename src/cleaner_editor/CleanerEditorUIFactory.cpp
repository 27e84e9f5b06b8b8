/*
 * Keeps a table from editor class names to maker functions, which the constructor starts with the
 * default class, and builds parameter editors from it on request. Row containers bypass the table
 * and come straight from the maker passed in.
 */
#include "cleaner_editor/CleanerEditorUIFactory.h"

#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "engine/QVCleanerActionManager.h"

namespace qv::cleaner_editor {

CleanerEditorUIFactory::CleanerEditorUIFactory(ContainerMaker makeContainer) : makeContainer_(std::move(makeContainer)) {
  addEditorClass<QVCleanerAction>(String(QVCleanerActionManager::DefaultEditorClass));
}

void CleanerEditorUIFactory::addEditorClass(String editorClass, EditorMaker make) {
  editorClasses_[std::move(editorClass)] = std::move(make);
}

std::unique_ptr<CleanerActionEditor> CleanerEditorUIFactory::makeEditor(StringView editorClass, StringView nibName) {
  const auto found = editorClasses_.find(editorClass);
  // The class and the layout are both checked before the maker runs, so a registered class with an
  // unknown layout gives nullptr.
  if (found == editorClasses_.end() || ParameterLayoutRegistry::shared().builder(nibName) == nullptr) return nullptr;
  return found->second(String(nibName));
}

std::unique_ptr<CleanerActionContainer> CleanerEditorUIFactory::makeContainer(CleanerActionContainerKind kind) {
  return makeContainer_(kind);
}

}  // namespace qv::cleaner_editor
