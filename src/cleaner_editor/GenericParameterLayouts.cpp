/*
 * Builds the parameter controls of the simpler cleaner actions. Each function receives a form,
 * adds rows tied to parameter keys and keeps no state of its own; the order of its calls is the
 * order of the rows. addGenericParameterLayouts() enters the functions in a registry under layout
 * names, so they run only when a layout is loaded. Layouts with common rows share a function or
 * call one another.
 */
#include "cleaner_editor/GenericParameterLayouts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include "cleaner_editor/ParameterLayoutForm.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/ParameterBinder.h"
#include "cleaner_editor/WrappingTextField.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"

namespace qv::cleaner_editor {
namespace {

// These are free functions without a QObject class to supply a translation context, so the context
// is named here. Translations are looked up under that name.
QString tr(const char* text) { return QCoreApplication::translate("GenericParameterLayouts", text); }

// The attributes that "attribute_tag" names (the engine's attribute tags).
ParameterLayoutForm::Choices attributeChoices() {
  // The label is only shown; the number beside it is the value of the choice. Labels can be
  // reworded freely, but a changed number would no longer match parameters already stored.
  return {{tr("Text colour"), 100},     {tr("Background colour"), 101}, {tr("Underline"), 200},
          {tr("Underline colour"), 250}, {tr("Strikethrough"), 300},    {tr("Strikethrough colour"), 350},
          {tr("Superscript"), 400},      {tr("Attachment"), 500},       {tr("Link"), 600},
          {tr("Shadow"), 700}};
}

// Both word lists of the title-case layout use this. Adding comes first in the menu but has the
// value 1, so a value must not be taken for a position.
ParameterLayoutForm::Choices appendOrReplace() { return {{tr("Add to the built-in words"), 1}, {tr("Replace the built-in words"), 0}}; }

void runtimeUserNote(ParameterLayoutForm& form) {
  // The row has an empty label, so the placeholder is what tells the user the purpose of the
  // field.
  WrappingTextField* note = form.addWrappingField(QString(), u"text");
  note->setPlaceholderText(tr("Note"));
  form.editor().setEditField1(note);
}

// The script action runs the source stored under "script", so that is the key the field edits.
void runtimeJavascript(ParameterLayoutForm& form) {
  WrappingTextField* script = form.addWrappingField(tr("Script:"), u"script");
  // A fixed-width font keeps the indentation and columns of the source lined up.
  script->setFont(QFont(QStringLiteral("monospace")));
}

// The runner reads only "count"; "cmd" stays as the catalogue made it.
void runtimeRepeat(ParameterLayoutForm& form) { form.addNumberField(tr("Repeat:"), u"count", 0, 9999)->setSuffix(tr(" times")); }

void runtimeProcessList(ParameterLayoutForm& form) { form.addListChoice(tr("List:"), u"list_name"); }

void runtimeShellScript(ParameterLayoutForm& form) { form.addTextField(tr("Shell:"), u"shell_path"); }

void lineSort(ParameterLayoutForm& form) {
  // Every control edits a key of its own and none switches another on or off, so the pattern and
  // template can be filled in before the regular expression box is checked.
  form.addCheckBox(tr("Reverse order"), u"reversed");
  form.addCheckBox(tr("Match case"), u"match_case");
  form.addCheckBox(tr("Skip leading white space"), u"skip_whitespace");
  form.addCheckBox(tr("Ignore accents"), u"ignore_diacritic");
  form.addCheckBox(tr("Sort numbers by value"), u"numeric");
  form.addCheckBox(tr("Sort by a regular expression"), u"use_regex");
  form.addTextField(tr("Pattern:"), u"pattern");
  form.addTextField(tr("Template:"), u"template");
}

void attributeTag(ParameterLayoutForm& form) { form.addChoice(tr("Attribute:"), u"attribute_tag", attributeChoices()); }

// Starts with the same row as the layout that removes an attribute, so a tag added to
// attributeChoices() appears in both.
void ifMatchAttribute(ParameterLayoutForm& form) {
  attributeTag(form);
  form.addResultModifiersButton();
}

// The layout of actions without parameters, shared by the line-group condition: that one edits its
// group size and, as every condition, its result modifiers, on the one line of its compact row.
// The runner reads only "count"; "skip_whitespace" stays as the catalogue made it.
void basic(ParameterLayoutForm& form) {
  const ActionAtomPtr atom = form.editor().atom();
  // Without an atom, or for any other identifier, the form is left with no rows.
  if (!atom || atom->identifier() != QV9Identifier::ifMatchTextProcessLines) return;
  // The spin box is built by hand because it shares one row with the modifiers button. Its first
  // parent is temporary: adding it to the layout makes `line` its parent.
  auto* count = new QSpinBox(&form.editor());
  count->setObjectName(QStringLiteral("count"));
  // The range is set before binding because QSpinBox clamps its value and starts with a range of 0
  // to 99. A count of 250 set under that range would turn into 99.
  count->setRange(1, 9999);
  count->setSuffix(tr(" lines at a time"));
  form.binder().bindNumber(count, QV9ParamKey::count);
  auto* line = new QWidget(&form.editor());
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(count);
  // The form may return no button, in which case the row holds the count alone.
  if (QPushButton* modifiers = form.resultModifiersButton(line)) layout->addWidget(modifiers);
  form.addRow(QString(), line);
}

void textScript(ParameterLayoutForm& form) {
  form.addChoice(tr("Position:"), u"script_type", {{tr("Baseline"), 0}, {tr("Superscript"), 1}, {tr("Subscript"), 2}});
}

// The runner adds "font_size" to every font's size; "adjust_type" and "use_size" stay as made.
void adjustSize(ParameterLayoutForm& form) {
  // A negative number shrinks the text: -2 turns a 12 point font into 10 points and a 20 point one
  // into 18, so differences in size are kept.
  form.addNumberField(tr("Change size by:"), u"font_size", -999, 999)->setSuffix(tr(" points"));
}

void titleCase(ParameterLayoutForm& form) {
  // Each choice governs the word field that follows it, deciding whether those words extend the
  // built-in ones or take their place. The two pairs have separate keys and do not affect each
  // other.
  form.addChoice(tr("Small words:"), u"small_words_append", appendOrReplace());
  form.addWrappingField(QString(), u"small_words_list")->setPlaceholderText(tr("Small words, separated by spaces"));
  form.addCheckBox(tr("Lower-case \"vs\" and \"v\""), u"handle_vscase");
  form.addChoice(tr("Special words:"), u"special_words_append", appendOrReplace());
  form.addWrappingField(QString(), u"special_words_list")->setPlaceholderText(tr("Special words, separated by spaces"));
}

void textWrap(ParameterLayoutForm& form) { form.addNumberField(tr("Wrap at:"), u"wrap_amount", 1, 9999)->setSuffix(tr(" characters")); }

void textInsert(ParameterLayoutForm& form) {
  // The values run in text order, with replacement in the middle as 1, so they are not
  // interchangeable with the 1 and 0 of appendOrReplace().
  form.addChoice(tr("Insert:"), u"where", {{tr("Before the text"), 0}, {tr("In place of the text"), 1}, {tr("After the text"), 2}});
  form.addWrappingField(QString(), u"text")->setPlaceholderText(tr("Text to insert"));
}

// The field is labelled as a template but is stored under "pattern", unlike the line sort, where
// "pattern" and "template" are two separate keys.
void hyperlinksToText(ParameterLayoutForm& form) { form.addWrappingField(tr("Template:"), u"pattern"); }

void textQuote(ParameterLayoutForm& form) {
  form.addNumberField(tr("Quote level:"), u"quote_level", 0, 99);
  form.addTextField(tr("Prefix:"), u"quote_prefix");
  form.addTextField(tr("Marker:"), u"quote_marker");
  form.addTextField(tr("Postfix:"), u"quote_postfix");
  // This limit can go down to 0, whereas the same key in textWrap() starts at 1.
  form.addNumberField(tr("Wrap at:"), u"wrap_amount", 0, 9999)->setSuffix(tr(" characters"));
}

}  // namespace

void addGenericParameterLayouts(ParameterLayoutRegistry& registry) {
  registry.add(u"action-basic", basic);
  // This layout shows a message and binds no parameter, so it offers no control that could alter
  // the action being kept.
  registry.add(u"action-missing", [](ParameterLayoutForm& form) {
    form.addMessage(tr("This action is not available in this version. It is kept in the cleaner and does nothing."));
  });
  registry.add(u"action-runtime-usernote", runtimeUserNote);
  registry.add(u"action-runtime-javascript", runtimeJavascript);
  registry.add(u"action-runtime-repeat", runtimeRepeat);
  registry.add(u"action-runtime-processlist", runtimeProcessList);
  registry.add(u"action-runtime-shellscript", runtimeShellScript);
  registry.add(u"action-line-sort", lineSort);
  // attributeTag is registered directly here, while the matching condition below reaches it
  // through ifMatchAttribute and adds its result modifiers.
  registry.add(u"action-style-attribute-remove", attributeTag);
  registry.add(u"action-style-text-script", textScript);
  registry.add(u"action-style-text-adjustsize", adjustSize);
  registry.add(u"action-if-match-attribute", ifMatchAttribute);
  registry.add(u"action-text-titlecase", titleCase);
  registry.add(u"action-text-wrap", textWrap);
  registry.add(u"action-text-insert", textInsert);
  registry.add(u"action-text-hyperlinks2text", hyperlinksToText);
  registry.add(u"action-text-quote", textQuote);
}

}  // namespace qv::cleaner_editor
