/*
 * Builds the controls of the style and font-condition editors and registers them by name. Each
 * layout function receives a form, makes widgets as children of the form's editor, and hands them
 * to the form's binder with a parameter key, so the functions here neither read nor write a
 * parameter value. The small helpers make one bound control each; the layouts arrange them in
 * rows. Registration has two halves, layouts by layout name and editor classes by class name.
 */
#include "cleaner_editor/StyleEditorClasses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include "cleaner_editor/CleanerEditorUIFactory.h"
#include "cleaner_editor/ParameterBinder.h"
#include "cleaner_editor/ParameterLayoutForm.h"
#include "cleaner_editor/ParameterLayoutRegistry.h"
#include "cleaner_editor/QVCleanerColorAction.h"
#include "cleaner_editor/QVMatchFontAction.h"
#include "cleaner_editor/QVSetFontAction.h"
#include "engine/QV9ParamKey.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SPColorWell.h"

namespace qv::cleaner_editor {
namespace {

// Free functions have no QObject::tr, so the translation context is this fixed string; changing it
// detaches the texts from their catalogue entries.
QString tr(const char* text) { return QCoreApplication::translate("StyleParameterLayouts", text); }

// One line of controls, left to right, at their natural widths: a compact row leaves the rest of
// its header to the title.
QWidget* lineOf(QWidget& editor, std::initializer_list<QWidget*> controls) {
  auto* line = new QWidget(&editor);
  line->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  // Adding a control to the layout makes `line` its parent, so the controls live and die with the
  // line although they were created under the editor.
  for (QWidget* control : controls) layout->addWidget(control);
  return line;
}

// Makes the well for the hex colour. Only a QVCleanerColorAction is also told about its well; for
// another editor class the cast gives null and the binding alone remains.
ui::SPColorWell* colorWell(ParameterLayoutForm& form) {
  auto* well = new ui::SPColorWell(&form.editor());
  well->setObjectName(ui::toQString(QV9ParamKey::hexColor));
  well->setFixedSize(44, 22);
  form.binder().bindColor(well, QV9ParamKey::hexColor);
  if (auto* editor = qobject_cast<QVCleanerColorAction*>(&form.editor())) editor->setColorWell(well);
  return well;
}

// Each item shows its text and carries the parameter's number as item data. The menu is filled
// before it is bound, so the binder meets a complete list.
QComboBox* choice(ParameterLayoutForm& form, StringView key, const ParameterLayoutForm::Choices& choices) {
  auto* menu = new QComboBox(&form.editor());
  menu->setObjectName(ui::toQString(key));
  for (const auto& [text, value] : choices) menu->addItem(text, value);
  form.binder().bindChoice(menu, key);
  return menu;
}

QCheckBox* flag(ParameterLayoutForm& form, const QString& text, StringView key) {
  auto* box = new QCheckBox(text, &form.editor());
  box->setObjectName(ui::toQString(key));
  form.binder().bindFlag(box, key);
  return box;
}

// The row title names the colour it sets, so the well needs no label.
void styleColor(ParameterLayoutForm& form) { form.addRow(QString(), lineOf(form.editor(), {colorWell(form)})); }

// The numbers are the line actions' own ("line_style" 9 is the double line).
void styleTextLine(ParameterLayoutForm& form) {
  // Position and number can differ: "Double" is the fourth item, index 3, but carries 9. Work with
  // the item data when adding or reordering entries.
  QComboBox* style = choice(form, QV9ParamKey::lineStyle,
                            {{tr("No Line"), 0}, {tr("Single"), 1}, {tr("Thick"), 2}, {tr("Double"), 9}});
  QComboBox* pattern =
      choice(form, QV9ParamKey::linePattern,
             {{tr("Solid"), 0}, {tr("Dotted"), 1}, {tr("Dashed"), 2}, {tr("Dash Dot"), 3}, {tr("Dash Dot Dot"), 4}});
  form.addRow(QString(), lineOf(form.editor(),
                                {style, pattern, colorWell(form), flag(form, tr("By word"), QV9ParamKey::lineByWord)}));
}

void ifMatchFont(ParameterLayoutForm& form) {
  QPushButton* fontButton = form.addButton(tr("Font Options…"));
  fontButton->setObjectName(QStringLiteral("fontOptionsButton"));
  if (auto* editor = qobject_cast<QVMatchFontAction*>(&form.editor())) {
    // The editor is the connection's context object, so the connection ends with the editor and
    // the lambda cannot run on a destroyed one.
    QObject::connect(fontButton, &QPushButton::clicked, editor, [editor, fontButton] { editor->editFontInfo(fontButton); });
  }
  form.addResultModifiersButton();
}

}  // namespace

void addStyleParameterLayouts(ParameterLayoutRegistry& layouts) {
  layouts.add(u"action-style-color", styleColor);
  layouts.add(u"action-style-text-line", styleTextLine);
  layouts.add(u"action-if-match-font", ifMatchFont);
}

void addStyleEditorClasses(CleanerEditorUIFactory& factory) {
  addStyleParameterLayouts(ParameterLayoutRegistry::shared());
  factory.addEditorClass<QVSetFontAction>(u"QVSetFontAction");
  factory.addEditorClass<QVMatchFontAction>(u"QVMatchFontAction");
  factory.addEditorClass<QVCleanerColorAction>(u"QVCleanerColorAction");
  // A second name for the same class, so a QVLineStyleAction editor also passes the cast in
  // `colorWell` and receives its well.
  factory.addEditorClass<QVCleanerColorAction>(u"QVLineStyleAction");
}

}  // namespace qv::cleaner_editor
