// QVAdvancedTableView is a row table whose Cut, Copy, Paste and Delete ask its delegate which rows
// they act on and let the delegate turn rows into text and back. Ending a cell edit with Return,
// Tab or Backtab moves the editor as nextEditingCell says (DataListEditing.h); where that gives no
// cell, Tab and Backtab move on as usual.
//
// The keys: the platform's cut, copy and paste shortcuts, and Backspace or Delete (outside a cell edit) for
// delete. A drag started here leaves the removal of dragged rows to the model's drop.
// Main thread only.
#pragma once

#include <QTableView>

#include <set>
#include <vector>

#include "platform/String.h"

namespace qv::cleaner_editor {

class QVAdvancedTableViewDelegate {
 public:
  virtual ~QVAdvancedTableViewDelegate() = default;
  virtual String stringValueForRow(int64_t row) = 0;  // the row's text without its line feed
  virtual void insertStringArray(const std::vector<String>& lines, int64_t beforeRow) = 0;  // -1: at the end
  virtual void deleteRowIndexes(const std::set<int64_t>& rows) = 0;
  // The rows each command acts on, given the selected rows (never called with none selected).
  virtual std::set<int64_t> shouldCutRowIndexes(const std::set<int64_t>& selected) { return selected; }
  virtual std::set<int64_t> shouldCopyRowIndexes(const std::set<int64_t>&) { return {}; }
  virtual std::set<int64_t> shouldDeleteRowIndexes(const std::set<int64_t>&) { return {}; }
  // The row a paste goes before; -1 disables paste.
  virtual int64_t shouldPasteBeforeRow(const std::set<int64_t>& selected) {
    return selected.empty() ? 0 : *selected.begin();
  }
};

class QVAdvancedTableView : public QTableView {
  Q_OBJECT
 public:
  explicit QVAdvancedTableView(QWidget* parent = nullptr);

  void setTsDelegate(QVAdvancedTableViewDelegate* delegate) { tsDelegate_ = delegate; }
  std::set<int64_t> selectedRows() const;

 public slots:
  void cut();
  void copy();
  void paste();
  void deleteRows();

 signals:
  // The table's own action after Delete removed rows.
  void rowsDeleted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void startDrag(Qt::DropActions supportedActions) override;

 private:
  bool copyRows(const std::set<int64_t>& rows);
  int lastVisibleColumn() const;

  QVAdvancedTableViewDelegate* tsDelegate_ = nullptr;
};

}  // namespace qv::cleaner_editor
