/*
 * Describes the forms of the text, line and runtime editors and registers them with their editor
 * classes. Each layout function adds labelled fields to the form it is given, and the string
 * passed with a field is the key of the parameter it edits. The functions keep no state and run
 * only through the registry, under the names given in `addTextEditorClasses`, so a layout name or
 * key changed here must change wherever it is used.
 */
#include "cleaner_editor/TextEditorClasses.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>

#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/ParameterLayoutForm.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVApplyCleanerAction.h"
#include "cleaner_editor/QVApplyMacroAction.h"
#include "cleaner_editor/QVDefineListAction.h"
#include "cleaner_editor/QVLinesActionUI.h"
#include "cleaner_editor/QVNamedBaseAction.h"
#include "cleaner_editor/QVPerformServiceActionUI.h"
#include "cleaner_editor/QVRunWorkflowAction.h"
#include "cleaner_editor/QVSubstringAction.h"
#include "cleaner_editor/QVTagTextAction.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

// The context string is fixed because these are free functions without a QObject::tr of their own;
// the translations are looked up under it.
QString tr(const char* text) { return QCoreApplication::translate("TextEditorClasses", text); }

// "option" of the line actions: 0 the start of each line, 1 its end.
ParameterLayoutForm::Choices lineSides() { return {{tr("Start of each line"), 0}, {tr("End of each line"), 1}}; }

// Shares its keys and side choices with `lineRemoveFrom`; only the wording differs, so one editor
// class can serve both forms.
void lineAddTo(ParameterLayoutForm& form) {
  form.addTextField(tr("Add:"), u"text")->setPlaceholderText(tr("Text"));
  form.addChoice(tr("At the:"), u"option", lineSides());
}

void lineRemoveFrom(ParameterLayoutForm& form) {
  form.addTextField(tr("Remove:"), u"text")->setPlaceholderText(tr("Text"));
  form.addChoice(tr("From the:"), u"option", lineSides());
}

// "cmd" selects what is kept, and the two number fields are added whatever it is. The third choice
// takes its number from QVSubstringAction, so form and editor agree on which command uses a
// position. Both numbers are limited to 0 to 999999.
void textSubstring(ParameterLayoutForm& form) {
  form.addChoice(tr("Keep:"), u"cmd",
                 {{tr("The first characters"), 0},
                  {tr("The last characters"), 1},
                  {tr("Characters from a position"), QVSubstringAction::FromPositionCommand}});
  form.addNumberField(tr("Count:"), u"count", 0, 999999);
  form.addNumberField(tr("From position:"), u"start", 0, 999999);
}

void textTag(ParameterLayoutForm& form) {
  // The sample tags are markup, not words, so they bypass `tr` and read the same in every
  // language.
  form.addTextField(tr("Opening tag:"), u"open_tag")->setPlaceholderText(QStringLiteral("<b>"));
  form.addTextField(tr("Closing tag:"), u"close_tag")->setPlaceholderText(QStringLiteral("</b>"));
}

void runtimeNamed(ParameterLayoutForm& form) { form.addTextField(tr("Name:"), u"name"); }

void runtimeApplyMacro(ParameterLayoutForm& form) { form.addListChoice(tr("Macro:"), u"uuid"); }

void runtimeWorkflow(ParameterLayoutForm& form) {
  ParameterLayoutForm::Choices workflows;
  // The names are requested each time this layout runs, not once at registration. Text and value
  // are the same string: picking "Tools/Clean" gives "Tools/Clean" as the value too. With no
  // workflows the choice has no entries.
  for (const String& name : QVCleanerAction::workflowList()) workflows.emplace_back(ui::toQString(name), ui::toQString(name));
  form.addChoice(tr("Workflow:"), u"workflow_name", workflows);
}

// Uses the same "name" key as `runtimeNamed`; only the label tells the user that a service is
// meant.
void textPerformService(ParameterLayoutForm& form) { form.addTextField(tr("Service:"), u"name"); }

}  // namespace

// Layouts go to the shared registry, whatever factory is passed; only the editor classes below go
// to `factory`.
void addTextEditorClasses(CleanerEditorUIFactory& factory) {
  ParameterLayoutRegistry& layouts = ParameterLayoutRegistry::shared();
  layouts.add(u"action-line-addto", lineAddTo);
  layouts.add(u"action-line-removefrom", lineRemoveFrom);
  layouts.add(u"action-text-substring", textSubstring);
  layouts.add(u"action-text-tag", textTag);
  layouts.add(u"action-runtime-named", runtimeNamed);
  layouts.add(u"action-runtime-applymacro", runtimeApplyMacro);
  layouts.add(u"action-runtime-workflow", runtimeWorkflow);
  layouts.add(u"action-text-performservice", textPerformService);

  // The string is the name an editor is requested by and is independent of the C++ type, so
  // renaming a class does not rename its entry.
  factory.addEditorClass<QVLinesActionUI>(u"QVLinesActionUI");
  factory.addEditorClass<QVSubstringAction>(u"QVSubstringAction");
  factory.addEditorClass<QVTagTextAction>(u"QVTagTextAction");
  factory.addEditorClass<QVNamedBaseAction>(u"QVNamedBaseAction");
  factory.addEditorClass<QVApplyMacroAction>(u"QVApplyMacroAction");
  factory.addEditorClass<QVApplyCleanerAction>(u"QVApplyCleanerAction");
  factory.addEditorClass<QVRunWorkflowAction>(u"QVRunWorkflowAction");
  factory.addEditorClass<QVPerformServiceActionUI>(u"QVPerformServiceActionUI");
  factory.addEditorClass<QVDefineListAction>(u"QVDefineListAction");
}

}  // namespace qv::cleaner_editor
