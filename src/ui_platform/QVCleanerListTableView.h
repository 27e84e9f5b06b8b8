// QVCleanerListTableView is the table of the cleaner list, with the look of the other source
// lists (a HoverTableView): one row per GroupItem, 25 high, separators 3 high. The mouse shows the
// hover box on cleaner rows only.
//
// A cleaner row is a button: a click on it reports `buttonClicked(row)` (a double click counts
// once), a click on its star, when stars are shown, `starClicked(row)`; such clicks select nothing.
// The user selects only cleaner rows (a click or a key that reaches another row clears the
// selection); the list may select any row. A double click on a label or separator row reports
// `doubleClicked`.
//
// Keys: while a row is selected, Up, Escape and Return (or Enter) go to the command delegate as
// commands 3, 1 and 2; a key it does not handle, and every key without a selection, goes to the
// table's own handling.
//
// Rows say what they are through `kindRole` (a GroupItem::ItemType); separator rows are painted as
// a thin line across the middle, inset 20 at each side.
#pragma once

#include <QStandardItemModel>

#include "library/GroupItem.h"
#include "ui_platform/HoverTableView.h"

namespace qv::ui {

class QVCleanerListTableView;

class QVCleanerListTableCommandDelegate {
 public:
  enum Command { cancel = 1, accept = 2, upFromTop = 3 };
  virtual ~QVCleanerListTableCommandDelegate() = default;
  // Whether the command was handled.
  virtual bool processCommand(QVCleanerListTableView& table, int command) = 0;
};

class QVCleanerListTableView : public ui::HoverTableView {
  Q_OBJECT

 public:
  static constexpr int kindRole = Qt::UserRole + 1;

  explicit QVCleanerListTableView(QWidget* parent = nullptr);

  // Not owned.
  void setCommandDelegate(QVCleanerListTableCommandDelegate* delegate) { commandDelegate_ = delegate; }

  // The rows. `appendRow` adds an empty row of `kind` at its height, for the caller to fill.
  int count() const { return rows_.rowCount(); }
  QStandardItem* item(int row) const { return rows_.item(row); }
  QStandardItem& appendRow(GroupItem::ItemType kind);
  void clear() { rows_.setRowCount(0); }
  // The row's rectangle in viewport coordinates.
  QRect rowRect(int row) const { return visualRect(rows_.index(row, 0)); }

  // -1 when there is none.
  int currentRow() const { return currentIndex().row(); }
  int selectedRow() const;
  // Makes `row` current and selects it, whatever its kind, and scrolls to it.
  void setCurrentRow(int row);

 signals:
  void buttonClicked(int row);
  void starClicked(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

 private:
  enum class Part { none, button, star };
  // The part of a cleaner row under `position`; none on other rows and outside rows.
  Part partAt(const QPoint& position, int& row) const;

  QStandardItemModel rows_;
  QVCleanerListTableCommandDelegate* commandDelegate_ = nullptr;
  Part pressedPart_ = Part::none;
  int pressedRow_ = -1;
};

}  // namespace qv::ui
