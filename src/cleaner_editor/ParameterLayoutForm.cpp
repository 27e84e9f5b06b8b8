/*
 * Builds the rows of an editor's form. The methods for bound controls share one pattern: create
 * the widget as a child of the editor, name it after its key, place it in the layout, then hand it
 * to the binder, which shows the stored value at once. Whatever limits what a control can show,
 * such as its range or items, is set up before that last step. Messages and buttons are not bound.
 */
#include "cleaner_editor/ParameterLayoutForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "cleaner_editor/ParameterBinder.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/ResultModiferOptionsController.h"
#include "cleaner_editor/ResultModifiersPresenter.h"
#include "cleaner_editor/WrappingTextField.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

// Constructing the layout with the editor as parent also installs it there, so the editor owns it
// and this object keeps only a plain pointer.
ParameterLayoutForm::ParameterLayoutForm(QVCleanerAction& editor, ParameterBinder& binder)
    : editor_(editor), binder_(binder), layout_(new QFormLayout(&editor)) {
  layout_->setContentsMargins(8, 4, 8, 4);
  layout_->setVerticalSpacing(4);
  layout_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  layout_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ParameterLayoutForm::addRow(const QString& label, QWidget* field) {
  if (label.isEmpty()) layout_->addRow(field);
  else layout_->addRow(label, field);
}

QLineEdit* ParameterLayoutForm::addTextField(const QString& label, StringView key) {
  auto* field = new QLineEdit(&editor_);
  field->setObjectName(ui::toQString(key));
  layout_->addRow(label, field);
  binder_.bindText(field, key);
  return field;
}

WrappingTextField* ParameterLayoutForm::addWrappingField(const QString& label, StringView key) {
  auto* field = new WrappingTextField(&editor_);
  field->setObjectName(ui::toQString(key));
  addRow(label, field);
  binder_.bindText(field, key);
  editor_.addTextField(field);
  return field;
}

QCheckBox* ParameterLayoutForm::addCheckBox(const QString& text, StringView key) {
  auto* box = new QCheckBox(text, &editor_);
  box->setObjectName(ui::toQString(key));
  // An empty label leaves the label column blank, so the box lines up with the fields instead of
  // spanning the row.
  layout_->addRow(QString(), box);
  binder_.bindFlag(box, key);
  return box;
}

QSpinBox* ParameterLayoutForm::addNumberField(const QString& label, StringView key, int minimum, int maximum) {
  auto* field = new QSpinBox(&editor_);
  field->setObjectName(ui::toQString(key));
  // Set before binding: a later range change could alter the value outside a refresh, and the
  // binder would store that as an edit.
  field->setRange(minimum, maximum);
  layout_->addRow(label, field);
  binder_.bindNumber(field, key);
  return field;
}

QComboBox* ParameterLayoutForm::addChoice(const QString& label, StringView key, const Choices& choices) {
  auto* choice = new QComboBox(&editor_);
  choice->setObjectName(ui::toQString(key));
  for (const auto& [text, value] : choices) choice->addItem(text, value);
  choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  addRow(label, choice);
  binder_.bindChoice(choice, key);
  return choice;
}

QComboBox* ParameterLayoutForm::addListChoice(const QString& label, StringView key) {
  auto* choice = new QComboBox(&editor_);
  choice->setObjectName(ui::toQString(key));
  choice->setMinimumContentsLength(16);
  layout_->addRow(label, choice);
  // The order matters: the editor must have the combo box before it fills it, and the items must
  // exist before the binder looks for the stored value among them.
  editor_.setPopupButton(choice);
  editor_.menuNeedsUpdate();
  binder_.bindChoice(choice, key);
  return choice;
}

QLabel* ParameterLayoutForm::addMessage(const QString& text) {
  auto* message = new QLabel(text, &editor_);
  message->setWordWrap(true);
  message->setForegroundRole(QPalette::PlaceholderText);
  layout_->addRow(message);
  return message;
}

QPushButton* ParameterLayoutForm::addButton(const QString& text) {
  auto* button = new QPushButton(text, &editor_);
  layout_->addRow(QString(), button);
  return button;
}

QPushButton* ParameterLayoutForm::addResultModifiersButton() {
  QPushButton* button = resultModifiersButton(&editor_);
  if (button != nullptr) layout_->addRow(QString(), button);
  return button;
}

QPushButton* ParameterLayoutForm::resultModifiersButton(QWidget* parent) {
  ResultModifiersPresenter* modifiers = editor_.resultModifiers();
  if (modifiers == nullptr || modifiers->modifierOptionsController() == nullptr) return nullptr;
  auto* button = new QPushButton(modifiers->modifiersTitle(), parent);
  button->setObjectName(QStringLiteral("modifiersButton"));
  QObject::connect(modifiers, &ResultModifiersPresenter::modifiersTitleChanged, button, &QPushButton::setText);
  // Using the presenter as context ends the connection when either object is destroyed, so neither
  // captured pointer is used after its object is gone.
  QObject::connect(button, &QPushButton::clicked, modifiers, [modifiers, button] { modifiers->showModifiers(button); });
  return button;
}

void ParameterLayoutForm::setRowVisible(QWidget* control, bool visible) {
  // A control nested in another container may not be a row of any form; it is then shown or hidden
  // alone, without a label.
  auto* form = control->parentWidget() != nullptr ? qobject_cast<QFormLayout*>(control->parentWidget()->layout()) : nullptr;
  if (form != nullptr && form->indexOf(control) >= 0) form->setRowVisible(control, visible);
  else control->setVisible(visible);
}

}  // namespace qv::cleaner_editor
