// The editors of the text and line actions, the named and runtime actions and the define-list
// action, with the layouts they are loaded from ("action-line-addto", "action-line-removefrom",
// "action-text-substring", "action-text-tag", "action-runtime-named", "action-runtime-applymacro",
// "action-runtime-workflow", "action-text-performservice").
#pragma once

namespace qv::cleaner_editor {

class CleanerEditorUIFactory;

// Adds the layouts to the shared layout registry and the editor classes to `factory`. Call it
// before the first editor is made; calling it again replaces the entries with equal ones.
void addTextEditorClasses(CleanerEditorUIFactory& factory);

}  // namespace qv::cleaner_editor
