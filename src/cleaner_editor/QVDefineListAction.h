// QVDefineListAction edits the define-list action ("runtime.definelist"): the row shows the list's
// name ("list_name") in its title, and its Edit button opens the list over the cleaner editor as a
// window-modal sheet: the table sheet (DataListEditorViewController), or the text sheet
// (TextListEditorViewController) with Alt or Shift held or through the editor's own "Edit as Text…"
// tool button beside Edit (window managers often keep Alt-clicks for themselves).
//
// The sheets write "batchlist" and "list_name" into the atom when the user presses Done. When a
// sheet closes, the editor reports the rename (the start name to the sheet's name) to its row, which
// points the actions that use the list at the new name (a cancelled sheet reports equal names, and
// an empty start name names no list), then clears the row's current sheet and redraws the row.
//
// At most one sheet is open at a time; a sheet is a child of the editor and goes with it. Without a row
// the sheets still open and close; only the rename and the redraw are lost. Main thread only.
#pragma once

#include <QPointer>

#include "cleaner_editor/DataListEditorViewController.h"
#include "cleaner_editor/QVCleanerAction.h"
#include "cleaner_editor/TextListEditorViewController.h"

class QToolButton;

namespace qv::cleaner_editor {

class QVDefineListAction : public QVCleanerAction {
  Q_OBJECT
 public:
  enum class ListSheet { table, text };
  // The sheet that Edit opens with `modifiers` held: the text sheet with Alt or Shift.
  static ListSheet sheetFor(Qt::KeyboardModifiers modifiers);

  using QVCleanerAction::QVCleanerAction;

  bool allowTitleCustomization() const override { return false; }
  std::optional<String> altTitleParameterKey() const override { return String(u"list_name"); }
  bool shouldShowEdit() const override { return true; }
  // Opens the sheet for the keys held now.
  void editAction() override;

  // Opens `sheet` over the editor's window, sized to `editorFrame`, and tells the row. Does
  // nothing while a sheet is open.
  void openSheet(ListSheet sheet);
  // The open sheets; nullptr when closed.
  DataListEditorViewController* editorController() const { return editorController_; }
  TextListEditorViewController* textController() const { return textController_; }
  QToolButton* editAsTextButton() const { return editAsTextButton_; }

 public slots:
  void editAsText() { openSheet(ListSheet::text); }

 protected:
  void viewDidLoad(ParameterLayoutForm& form) override;

 private:
  // What a closing sheet leaves behind (see above); `sheet` is deleted later.
  void dismissViewController(QDialog* sheet);
  void present(QDialog* sheet);

  QPointer<DataListEditorViewController> editorController_;
  QPointer<TextListEditorViewController> textController_;
  QToolButton* editAsTextButton_ = nullptr;
};

}  // namespace qv::cleaner_editor
