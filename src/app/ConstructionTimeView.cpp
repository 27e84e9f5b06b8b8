/*
 * Two widgets that paint themselves afresh on each paint event: one fills a fixed-height band with
 * slanted stripes, the other fills its ground with a colour chosen by a flag and softened towards
 * the palette's window colour.
 */
#include "app/ConstructionTimeView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv::app {
namespace {

constexpr int kBandHeight = 14;

// Averages each channel, so reds of 1.0 and 0.5 give 0.75. Alpha is not read; the result is
// opaque.
QColor halfway(const QColor& a, const QColor& b) {
  return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2);
}

}  // namespace

ConstructionTimeView::ConstructionTimeView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kBandHeight);
}

QSize ConstructionTimeView::sizeHint() const { return {1, kBandHeight}; }

void ConstructionTimeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  const qreal h = bounds.height();
  painter.fillRect(bounds, QColor(38, 38, 38));
  QPainterPath stripes;
  stripes.setFillRule(Qt::WindingFill);
  // Each stripe leans right, 10 wide, one every 20, starting a band's height left of the edge.
  for (qreal x = bounds.left() - h; x <= bounds.right(); x += 20) {
    // With h at 14 the first foot runs from -14 to -4 and its top from 0 to 10; the next foot
    // starts at 6.
    QPolygonF stripe({{x, bounds.bottom()}, {x + h, bounds.top()}, {x + h + 10, bounds.top()}, {x + 10, bounds.bottom()}});
    stripes.addPolygon(stripe);
    stripes.closeSubpath();
  }
  painter.fillPath(stripes, QColor(242, 201, 24));
}

void PublicBetaView::setExpired(bool expired) {
  expired_ = expired;
  update();
}

void PublicBetaView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor window = palette().color(QPalette::Window);
  // The ground is one flat colour, so filling just the exposed part leaves no seam.
  painter.fillRect(event->rect(), halfway(expired_ ? QColor(255, 59, 48) : QColor(40, 205, 65), window));
}

}  // namespace qv::app
