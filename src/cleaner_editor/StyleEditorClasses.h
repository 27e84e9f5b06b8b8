// The editors of the style actions and the font condition: QVSetFontAction, QVMatchFontAction and
// QVCleanerColorAction (also made for the class name "QVLineStyleAction", whose only difference was
// a background material), with the layouts they are loaded from: "action-style-color",
// "action-style-text-line" and "action-if-match-font" (the set-font editors use "action-basic").
#pragma once

namespace qv::cleaner_editor {

class CleanerEditorUIFactory;
class ParameterLayoutRegistry;

// Adds the layouts to `layouts`.
void addStyleParameterLayouts(ParameterLayoutRegistry& layouts);

// Adds the layouts to the shared layout registry and the editor classes to `factory`.
void addStyleEditorClasses(CleanerEditorUIFactory& factory);

}  // namespace qv::cleaner_editor
