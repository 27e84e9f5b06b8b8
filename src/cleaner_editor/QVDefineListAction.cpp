/*
 * Opens a define-list action's list in one of two sheets and settles the result with the row when
 * the sheet closes. The Edit button and the text button both end in openSheet, which stores the
 * new sheet in its pointer and passes it to present. The sheet's finished signal leads to
 * dismissViewController, which tells the sheets apart by those same pointers.
 */
#include "cleaner_editor/QVDefineListAction.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "cleaner_editor/DataListEditorViewController.h"
#include "cleaner_editor/ParameterLayoutForm.h"
#include "cleaner_editor/TextListEditorViewController.h"

namespace qv::cleaner_editor {

QVDefineListAction::ListSheet QVDefineListAction::sheetFor(Qt::KeyboardModifiers modifiers) {
  // Either key is enough, and others do not matter: Ctrl+Shift gives the text sheet, Ctrl alone
  // the table.
  return modifiers & (Qt::AltModifier | Qt::ShiftModifier) ? ListSheet::text : ListSheet::table;
}

void QVDefineListAction::viewDidLoad(ParameterLayoutForm& form) {
  // A small button beside Edit, so that the row's title keeps its room in the one-line row.
  editAsTextButton_ = new QToolButton(this);
  editAsTextButton_->setObjectName(QStringLiteral("editAsText"));
  editAsTextButton_->setAutoRaise(true);
  editAsTextButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  editAsTextButton_->setAccessibleName(QCoreApplication::translate("QVDefineListAction", "Edit as Text…"));
  editAsTextButton_->setToolTip(QCoreApplication::translate("QVDefineListAction", "Edit as Text…: the list as lines of tab-separated text"));
  form.addRow(QString(), editAsTextButton_);
  connect(editAsTextButton_, &QPushButton::clicked, this, &QVDefineListAction::editAsText);
}

void QVDefineListAction::editAction() { openSheet(sheetFor(QGuiApplication::keyboardModifiers())); }

void QVDefineListAction::openSheet(ListSheet sheet) {
  // A pointer stays set until its sheet is dismissed, so this keeps a second sheet from opening
  // beside the first.
  if (editorController_ || textController_) return;
  const ActionAtomPtr atom = this->atom();
  String startName = atom ? atom->stringParamWithKey(u"list_name") : String();
  if (sheet == ListSheet::text) {
    textController_ = new TextListEditorViewController(atom, std::move(startName), this);
    present(textController_);
  } else {
    editorController_ = new DataListEditorViewController(atom, std::move(startName), this);
    present(editorController_);
  }
}

void QVDefineListAction::present(QDialog* sheet) {
  if (delegate() != nullptr) delegate()->currentSheetEditor(sheet);
  const QRect frame = editorFrame();
  sheet->resize(frame.size());
  // The frame is relative to the window, while a dialog is placed in screen coordinates.
  sheet->move(window()->mapToGlobal(frame.topLeft()));
  // finished comes for accepted and rejected sheets alike, so both get the same clean-up. open()
  // returns at once, which is why that work cannot simply follow it.
  connect(sheet, &QDialog::finished, this, [this, sheet] { dismissViewController(sheet); });
  sheet->open();
}

void QVDefineListAction::dismissViewController(QDialog* sheet) {
  if (sheet == editorController_) {
    // The names are read from the sheet before its pointer is cleared.
    if (delegate() != nullptr) delegate()->updateUserListNameFrom(editorController_->startListName(), editorController_->listName());
    editorController_ = nullptr;
  } else if (sheet == textController_) {
    if (delegate() != nullptr) delegate()->updateUserListNameFrom(textController_->startListName(), textController_->listName());
    textController_ = nullptr;
  }
  // This runs inside the sheet's own signal, so the sheet must outlive the call.
  sheet->deleteLater();
  if (delegate() != nullptr) {
    delegate()->currentSheetEditor(nullptr);
    delegate()->updateActionDisplay();
  }
}

}  // namespace qv::cleaner_editor
