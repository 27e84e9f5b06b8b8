/*
 * Offers each press to `moveWindowForPress` first; the table sees it only when that returns false.
 */
#include "ui_platform/NonClickTableView.h"

#include <QMouseEvent>

#include "ui_platform/WindowBackgroundMove.h"

namespace qv::ui {

void NonClickTableView::mousePressEvent(QMouseEvent* event) {
  if (moveWindowForPress(*this, *event)) {
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

}  // namespace qv::ui
