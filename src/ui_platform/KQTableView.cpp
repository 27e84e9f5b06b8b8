/*
 * Looks up the row under a right click and pops up the row menu only if that row is selected.
 */
#include "ui_platform/KQTableView.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace qv::ui {

QMenu* KQTableView::menuForPosition(QPoint position) const {
  const int row = indexAt(position).row();
  if (row < 0 || selectionModel() == nullptr || !selectionModel()->isRowSelected(row, rootIndex())) return nullptr;
  return menu_;
}

void KQTableView::contextMenuEvent(QContextMenuEvent* event) {
  if (QMenu* menu = menuForPosition(event->pos())) menu->popup(event->globalPos());
  // Accepted even without a menu, so the event does not go on to the parent.
  event->accept();
}

}  // namespace qv::ui
