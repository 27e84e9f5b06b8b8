/*
 * Paints the box behind an action row's controls and renders the whole row to an image for
 * dragging. Both uses go through paintEvent, which reads the fields the setters leave behind and
 * works in coordinates whose y grows upward. Fill comes first, then the header strip and its
 * separator, then the border or ring, so the outline stays on top of the fills.
 */
#include "cleaner_editor/QVActionContainerView.h"

#include <QPainter>

#include "editor/window/EditorSettings.h"
#include "helpers/KQStringUtil.h"
#include "ui_platform/ColorConversion.h"
#include "ui_platform/PathUtilities.h"
#include "ui_platform/SystemColors.h"

namespace qv::cleaner_editor {

namespace {

// The selection ring is stroked centred on the box outline, 2 to each side, so this inset puts its
// outer edge exactly on the widget's edge. A wider ring needs a larger inset or it is clipped.
constexpr qreal kBoxInset = 2.0;
// Half the ring width, so the highlight drawn in dark mode runs along the ring's inner edge.
constexpr qreal kInnerRingInset = 2.0;
constexpr qreal kCornerRadius = 6.0;
constexpr qreal kBorderWidth = 0.5;
constexpr qreal kSelectionRingWidth = 4.0;

ui::Appearance appearanceOf(const QWidget& widget) {
  return editor::isAppInDarkMode(widget.palette()) ? ui::Appearance::Dark : ui::Appearance::Light;
}

}  // namespace

QVActionContainerView::QVActionContainerView(QWidget* parent)
    : QWidget(parent), borderColor_(ui::toQColor(kq_calibratedColorFromString(u"#8c8c8c"))) {}

QColor QVActionContainerView::backgroundColor() const {
  // Resolved on each call, so a box without its own colour follows a palette change at the next
  // paint.
  return backgroundColor_ ? *backgroundColor_
                          : ui::systemColor(ui::SystemColor::WindowBackground, appearanceOf(*this));
}

QPainterPath QVActionContainerView::boxPath(const QRectF& rect, bool asContainer) {
  return asContainer ? ui::notchedBottomLeftRoundedPath(rect) : ui::roundRectPath(rect, kCornerRadius);
}

QImage QVActionContainerView::draggingImage() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  drawForCache_ = true;
  // Leaving out DrawWindowBackground keeps the pixels outside the box transparent. The call runs
  // paintEvent, which clears drawSelected_ too, so a ring requested but not yet painted must be
  // requested again.
  render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  drawForCache_ = false;  // in case no paint ran (an empty widget)
  return image;
}

void QVActionContainerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(ui::unflippedTransform(height()), true);

  const QRectF r = QRectF(rect()).adjusted(kBoxInset, kBoxInset, -kBoxInset, -kBoxInset);
  const QPainterPath outer = boxPath(r, drawAsContainer_);
  const QRectF innerRect = r.adjusted(kInnerRingInset, kInnerRingInset, -kInnerRingInset, -kInnerRingInset);
  const QPainterPath inner = boxPath(innerRect, drawAsContainer_);
  const QColor fill = backgroundColor();

  if (!headerOnly_) painter.fillPath(outer, fill);

  // headerHeight_ counts from the widget's top edge, so the inset is taken off. In a widget 100
  // high with a header of 35, r spans y 2 to 98, the strip is 33 high and headerY is 65, its lower
  // edge.
  const qreal stripHeight = headerHeight_ - kBoxInset;
  const qreal headerY = r.y() + r.height() - stripHeight;
  const QRectF header(r.x(), headerY, r.width(), stripHeight);
  // The strip takes the notch only when it is the sole fill; otherwise the bottom-left corner
  // belongs to the outer box.
  painter.fillPath(boxPath(header, drawAsContainer_ && headerOnly_), fill);

  if (!headerOnly_) painter.fillRect(QRectF(r.x(), headerY + 1.5, r.width(), 0.5), borderColor_);

  if (!drawSelected_ || drawForCache_) {
    painter.strokePath(outer, QPen(borderColor_, kBorderWidth));
  } else {
    const ui::Appearance appearance = appearanceOf(*this);
    const QColor ring = ui::systemColor(emphasized_ ? ui::SystemColor::AlternateSelectedControl
                                                    : ui::SystemColor::SecondarySelectedControl,
                                        appearance);
    painter.strokePath(outer, QPen(ring, kSelectionRingWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (appearance == ui::Appearance::Dark) {
      painter.strokePath(inner, QPen(ui::blended(ring, 0.25, Qt::white), 1.0, Qt::SolidLine, Qt::RoundCap,
                                     Qt::RoundJoin));
    }
  }

  drawForCache_ = false;
  drawSelected_ = false;
}

}  // namespace qv::cleaner_editor
