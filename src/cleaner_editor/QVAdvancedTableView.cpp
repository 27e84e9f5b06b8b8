/*
 * Adds row-based clipboard commands, deletion, editor movement and dragging to a table view. Key
 * presses lead to the command slots, which reduce the selection to row numbers, let the delegate
 * narrow them, and then have it read, insert or delete the rows. Without a delegate the commands
 * do nothing. Ending a cell edit takes a separate path, which works out the next cell before the
 * base class closes the editor.
 */
#include "cleaner_editor/QVAdvancedTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>

#include "cleaner_editor/DataListEditing.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

using ui::fromQString;
using ui::toQString;

QVAdvancedTableView::QVAdvancedTableView(QWidget* parent) : QTableView(parent) {}

std::set<int64_t> QVAdvancedTableView::selectedRows() const {
  std::set<int64_t> rows;
  if (selectionModel() == nullptr) return rows;
  // The selection holds one index per cell, so the set folds a row's cells into one entry and
  // yields the rows in ascending order, which is also the order of the copied text.
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.insert(index.row());
  return rows;
}

// Needs a delegate; the callers check for one. Returns false for no rows and leaves the clipboard
// as it was, which cut uses to stop before deleting.
bool QVAdvancedTableView::copyRows(const std::set<int64_t>& rows) {
  if (rows.empty()) return false;
  String text;
  for (int64_t row : rows) text += tsDelegate_->stringValueForRow(row) + u'\n';
  QApplication::clipboard()->setText(toQString(text));
  return true;
}

void QVAdvancedTableView::cut() {
  const std::set<int64_t> selected = selectedRows();
  if (tsDelegate_ == nullptr || selected.empty()) return;
  const std::set<int64_t> rows = tsDelegate_->shouldCutRowIndexes(selected);
  if (!copyRows(rows)) return;
  // The delegate's answer serves only as permission here: if it is not empty, all the cut rows go,
  // not just those it returned. With the default delegate answer, which is empty, cut merely
  // copies.
  if (!tsDelegate_->shouldDeleteRowIndexes(rows).empty()) tsDelegate_->deleteRowIndexes(rows);
}

void QVAdvancedTableView::copy() {
  const std::set<int64_t> selected = selectedRows();
  if (tsDelegate_ != nullptr && !selected.empty()) copyRows(tsDelegate_->shouldCopyRowIndexes(selected));
}

void QVAdvancedTableView::paste() {
  if (tsDelegate_ == nullptr) return;
  // Asked even with nothing selected, unlike the other commands, so that a paste into an empty
  // table is possible.
  const int64_t beforeRow = tsDelegate_->shouldPasteBeforeRow(selectedRows());
  if (beforeRow < 0) return;
  std::vector<String> lines;
  const String text = fromQString(QApplication::clipboard()->text());
  size_t start = 0;
  // The <= lets the piece after the last line feed through, even an empty one: "a\nb\n" gives "a",
  // "b" and "", and an empty clipboard gives one empty string. The min turns "not found" into the
  // end of the text.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(u'\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  tsDelegate_->insertStringArray(lines, beforeRow);
}

void QVAdvancedTableView::deleteRows() {
  const std::set<int64_t> selected = selectedRows();
  if (tsDelegate_ == nullptr || selected.empty()) return;
  const std::set<int64_t> rows = tsDelegate_->shouldDeleteRowIndexes(selected);
  if (rows.empty()) return;
  tsDelegate_->deleteRowIndexes(rows);
  emit rowsDeleted();
}

void QVAdvancedTableView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cut)) return cut();
  if (event->matches(QKeySequence::Copy)) return copy();
  if (event->matches(QKeySequence::Paste)) return paste();
  // While a cell is being edited or nothing is selected, these keys fall through to the base
  // class.
  if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && state() != EditingState &&
      !selectedRows().empty())
    return deleteRows();
  QTableView::keyPressEvent(event);
}

int QVAdvancedTableView::lastVisibleColumn() const {
  // Column 0 is not tested, because it is the answer in any case when no later column is visible.
  // Needs a model.
  for (int column = model()->columnCount() - 1; column > 0; --column) {
    if (!isColumnHidden(column)) return column;
  }
  return 0;
}

void QVAdvancedTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  TextMovement movement = TextMovement::Other;
  if (hint == QAbstractItemDelegate::EditNextItem) movement = TextMovement::Tab;
  if (hint == QAbstractItemDelegate::EditPreviousItem) movement = TextMovement::Backtab;
  if (hint == QAbstractItemDelegate::SubmitModelCache) movement = TextMovement::Return;
  // Read before the base class runs, since its handling of the next and previous hints changes the
  // current index.
  const QModelIndex from = currentIndex();
  const std::optional<CellPosition> target =
      model() == nullptr || !from.isValid()
          ? std::nullopt
          : nextEditingCell({from.row(), from.column()}, movement,
                            {model()->rowCount(), 1, lastVisibleColumn()});
  if (!target) return QTableView::closeEditor(editor, hint);
  // NoHint keeps the base class from moving on by itself, which would compete with the editor
  // opened below.
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  const QModelIndex next = model()->index(int(target->row), int(target->column));
  setCurrentIndex(next);
  edit(next);
}

void QVAdvancedTableView::startDrag(Qt::DropActions) {
  const QModelIndexList indexes = selectedIndexes();
  if (indexes.isEmpty() || model() == nullptr) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(model()->mimeData(indexes));
  // The result of exec is not used: the base class's version removes the dragged rows after a
  // move, and this override does not.
  drag->exec(Qt::MoveAction);
}

}  // namespace qv::cleaner_editor
