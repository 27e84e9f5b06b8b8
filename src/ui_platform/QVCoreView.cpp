/*
 * Paints the fill first and the side lines over it, all through one painter whose transform turns
 * y upwards, so y 0 is the bottom edge and h - 1 starts the top line.
 */
#include "ui_platform/QVCoreView.h"

#include <QPainter>

#include "ui_platform/PathUtilities.h"

namespace qv::ui {

QVCoreView::QVCoreView(QWidget* parent) : QWidget(parent) {}

// Corners that are not switched on stay square; the radius applies to the rounded ones alone.
QPainterPath QVCoreView::backgroundPath(const QRectF& rect) const {
  Corners rounded;
  if (round_.top) rounded |= kTopCorners;
  if (round_.bottom) rounded |= kBottomCorners;
  QPainterPath path;
  appendRoundedCorners(path, rect, round_.radius, rounded);
  return path;
}

void QVCoreView::paintEvent(QPaintEvent*) {
  // The shape is always built on the bounds: a partial repaint is clipped, never reshaped.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(unflippedTransform(height()));
  const QRectF bounds(0, 0, width(), height());
  painter.fillPath(backgroundPath(bounds), color_);

  // The lines are plain rectangles, not clipped to the rounded fill, so the inset has to keep them
  // off the corners. With a width of 200 and an inset width of 8, the bottom line runs from x 8 to
  // 192.
  const qreal w = bounds.width();
  const qreal h = bounds.height();
  const QSizeF inset = border_.inset;
  if (border_.bottom) painter.fillRect(QRectF(inset.width(), 0, w - 2 * inset.width(), 1), border_.color);
  if (border_.top) painter.fillRect(QRectF(inset.width(), h - 1, w - 2 * inset.width(), 1), border_.color);
  if (border_.left) painter.fillRect(QRectF(0, inset.height(), 1, h - 2 * inset.height()), border_.color);
  if (border_.right) painter.fillRect(QRectF(w - 1, inset.height(), 1, h - 2 * inset.height()), border_.color);
}

}  // namespace qv::ui
