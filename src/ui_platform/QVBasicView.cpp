/*
 * Chooses between the notched outline and the base view's, with rounding winning over the notch,
 * and snaps the result with bobify.
 */
#include "ui_platform/QVBasicView.h"

#include <QPalette>

#include "ui_platform/PathUtilities.h"

namespace qv::ui {

QVBasicView::QVBasicView(QWidget* parent) : QVCoreView(parent) { setColor(palette().color(QPalette::Window)); }

QPainterPath QVBasicView::backgroundPath(const QRectF& rect) const {
  const bool rounded = round().top || round().bottom;
  return bobify(!rounded && notched_ ? notchedBottomLeftPath(rect) : QVCoreView::backgroundPath(rect));
}

}  // namespace qv::ui
