/*
 * Centres a popover over its anchor in global coordinates, then fits it to the available area of
 * the anchor's screen, first vertically and then sideways.
 */
#include "ui_platform/PopoverPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace qv::ui {

QPoint popoverPositionAbove(QSize size, const QWidget& anchor) {
  const QPoint anchorTop = anchor.mapToGlobal(QPoint(anchor.width() / 2, 0));
  QPoint position(anchorTop.x() - size.width() / 2, anchorTop.y() - size.height());
  const QScreen* screen = anchor.screen();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
  if (!available.isValid()) return position;
  if (position.y() < available.top()) position.setY(anchor.mapToGlobal(QPoint(0, anchor.height())).y());
  // std::clamp needs its upper bound to be no less than the lower; the inner max ensures that for
  // a popover wider than the screen, which then starts at the left edge.
  position.setX(
      std::clamp(position.x(), available.left(), std::max(available.left(), available.right() - size.width())));
  return position;
}

}  // namespace qv::ui
