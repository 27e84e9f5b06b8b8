// KQTableView shows its context menu only for a click on its selected row, so that a menu never
// seems to act on a row other than the one the user chose.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTableView>

namespace qv::ui {

class KQTableView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;

  // The menu offered on the selected row; not owned.
  void setRowMenu(QMenu* menu) { menu_ = menu; }
  // The menu for a click at `position` in the viewport: the row menu when the click is on the
  // selected row, else null (an unselected row, or no row at all).
  QMenu* menuForPosition(QPoint position) const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QPointer<QMenu> menu_;
};

}  // namespace qv::ui
