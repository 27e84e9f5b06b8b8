// The find editors' classes and layouts: `QVCleanerFindAction` with "action-find" (find and
// replace; for "find.assignlinks" also the data list and the link switch), "action-find-delete"
// and "action-if-match-text" (a find field, a capture group; the condition with its result
// modifiers), and `QVExtractTextAction` with "action-text-extract".
#pragma once

namespace qv::cleaner_editor {

class CleanerEditorUIFactory;
class ParameterLayoutRegistry;

// The four layouts above.
void addFindParameterLayouts(ParameterLayoutRegistry& registry);
// Registers "QVCleanerFindAction" and "QVExtractTextAction" with `factory`, and the layouts with the
// shared layout registry.
void addFindEditorClasses(CleanerEditorUIFactory& factory);

}  // namespace qv::cleaner_editor
