// QVCleanerListTableView is the table of the cleaner list. A cleaner row is a button: a click on
// it reports `buttonClicked(row)` (a double click counts once), a click on its star, when stars are
// shown, `starClicked(row)`; such clicks select nothing. The user selects only cleaner rows (a
// click or a key that reaches another row clears the selection); the list may select any row. A
// double click on a label or separator row reports `doubleClicked`.
//
// Keys: while a row is selected, Up, Escape and Return (or Enter) go to the command delegate as
// commands 3, 1 and 2; a key it does not handle, and every key without a selection, goes to the
// list's own handling.
//
// Rows say what they are through `kindRole` (a GroupItem::ItemType); separator rows are painted as
// a thin line across the middle, inset 20 at each side.
#pragma once

#include <QListWidget>

namespace qv::app {

class QVCleanerListTableCommandDelegate {
 public:
  enum Command { cancel = 1, accept = 2, upFromTop = 3 };
  virtual ~QVCleanerListTableCommandDelegate() = default;
  // Whether the command was handled.
  virtual bool processCommand(QListWidget& table, int command) = 0;
};

class QVCleanerListTableView : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kindRole = Qt::UserRole + 1;

  explicit QVCleanerListTableView(QWidget* parent = nullptr);

  // Not owned.
  void setCommandDelegate(QVCleanerListTableCommandDelegate* delegate) { commandDelegate_ = delegate; }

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

  QVCleanerListTableCommandDelegate* commandDelegate_ = nullptr;
  Part pressedPart_ = Part::none;
  int pressedRow_ = -1;
};

}  // namespace qv::app
