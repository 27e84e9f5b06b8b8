// ParameterLayoutForm is what a layout builder fills: labelled rows of controls in the editor's
// view, each bound to a parameter key at once and named (objectName) after that key. Builders read as the list of their controls:
//   form.addNumberField(tr("Wrap at"), u"wrap_amount", 1, 999);
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "platform/String.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace qv::cleaner_editor {

class ParameterBinder;
class QVCleanerAction;
class WrappingTextField;

class ParameterLayoutForm {
 public:
  // A choice's items: the text shown and the value stored (an integer or a string).
  using Choices = std::vector<std::pair<QString, QVariant>>;

  // REQUIRES: `editor` has no layout yet; `binder` is the editor's.
  ParameterLayoutForm(QVCleanerAction& editor, ParameterBinder& binder);

  QVCleanerAction& editor() { return editor_; }
  // For controls a builder makes and binds itself.
  ParameterBinder& binder() { return binder_; }
  // A row of a control made by the builder (a child of the editor); spans the row without a label.
  void addRow(const QString& label, QWidget* field);

  QLineEdit* addTextField(const QString& label, StringView key);
  WrappingTextField* addWrappingField(const QString& label, StringView key);
  QCheckBox* addCheckBox(const QString& text, StringView key);
  QSpinBox* addNumberField(const QString& label, StringView key, int minimum, int maximum);
  // Without a label the choice spans its row.
  QComboBox* addChoice(const QString& label, StringView key, const Choices& choices);
  // A choice whose items the editor fills itself (its `popupButton`), bound by the items' data.
  QComboBox* addListChoice(const QString& label, StringView key);
  QLabel* addMessage(const QString& text);
  // A push button on a row of its own, bound to nothing: the editor connects it.
  QPushButton* addButton(const QString& text);
  // The result-modifier button of a conditional atom: titled with the modifiers and opening their
  // popover. nullptr (and no row) when the editor's atom has no result modifiers to edit.
  QPushButton* addResultModifiersButton();
  // The same button as a child of `parent`, for a builder to place; nullptr as above.
  QPushButton* resultModifiersButton(QWidget* parent);

  // Shows or hides `control` together with its label, the row taking no space while hidden.
  static void setRowVisible(QWidget* control, bool visible);

 private:
  QVCleanerAction& editor_;
  ParameterBinder& binder_;
  QFormLayout* layout_;
};

}  // namespace qv::cleaner_editor
