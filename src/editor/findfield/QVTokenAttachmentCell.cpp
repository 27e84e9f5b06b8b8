/*
 * Measures and paints one token pill: its outline, fill, stroke and title. cellSize adds room for
 * the ends around the title, and titleRectForBounds takes the same amount off again, so a pill
 * drawn at its own size shows its whole title. drawWithFrame joins the outline with the colours of
 * the current drawing mode, which are fixed ones or derived from userFillColor_ when that is set.
 */
#include "editor/findfield/QVTokenAttachmentCell.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "helpers/KQStringUtil.h"
#include "ui_platform/ColorConversion.h"

namespace qv::editor {

namespace {

QColor deviceRgb(double red, double green, double blue) {
  return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
}

QColor saturated(const QColor& color, double amount) {
  const std::optional<Color> core = ui::fromQColor(color);
  // A colour that cannot be converted is returned unchanged, so the pill is still painted.
  return core ? ui::toQColor(kq_changeSaturationBy(*core, amount)) : color;
}

}  // namespace

QVTokenAttachmentCell::QVTokenAttachmentCell(QString title, QFont font) : title_(std::move(title)), font_(std::move(font)) {}

QSizeF QVTokenAttachmentCell::cellSize() const {
  const QFontMetricsF metrics(font_);
  return cellSizeForTitleSize(QSizeF(metrics.horizontalAdvance(title_), metrics.height()));
}

QSizeF QVTokenAttachmentCell::cellSizeForTitleSize(QSizeF titleSize) const {
  // Adds half the height plus 4 at each end: a title of 30 by 16 gives a cell of 54 by 16. Change
  // this only together with the inset in titleRectForBounds.
  return QSizeF(std::ceil(titleSize.width() + titleSize.height() + 8), std::ceil(titleSize.height()));
}

double QVTokenAttachmentCell::cellBaselineOffset() const { return QFontMetricsF(font_).descent(); }

QRectF QVTokenAttachmentCell::titleRectForBounds(QRectF bounds) const {
  const double h = bounds.height();
  // The minimum width keeps the result from turning negative. Bounds 10 wide and 16 high are
  // widened to 24, and insets of 12 on both sides leave a width of 0.
  bounds.setWidth(std::max(bounds.width(), h + 8));
  const double inset = h / 2 + 4;
  return bounds.adjusted(inset, 0, -inset, 0);
}

QPainterPath QVTokenAttachmentCell::tokenPathForBounds(QRectF bounds, unsigned joinStyle) {
  const double x = bounds.x();
  const double y = bounds.y();
  const double h = bounds.height();
  // With at least h + 6, `left` never passes `right`: for a height of 16 the smallest width is 22,
  // and both are 11 from the left edge, which makes a full circle.
  const double w = std::max(bounds.width(), h + 6);
  const double r = h / 2;
  // Rounded ends stop 3 inside the bounds, while square ends reach the edge. For bounds of 54 by
  // 16 at x = 0, r is 8, the straight part runs from 11 to 43, and the arcs reach out to 3 and 51.
  const double left = x + r + 3;
  const double right = x + w - r - 3;
  QPainterPath path(QPointF(left, y));
  if (joinStyle & SquareLeft) {
    path.lineTo(x, y);
    path.lineTo(x, y + h);
    path.lineTo(left, y + h);
  } else {
    path.arcTo(QRectF(left - r, y, 2 * r, h), 90, 180);  // over the left, from the top to the bottom
  }
  path.lineTo(right, y + h);
  if (joinStyle & SquareRight) {
    path.lineTo(x + w, y + h);
    path.lineTo(x + w, y);
    path.lineTo(right, y);
  } else {
    path.arcTo(QRectF(right - r, y, 2 * r, h), 270, 180);  // over the right, from the bottom to the top
  }
  path.lineTo(left, y);
  path.closeSubpath();
  return path;
}

// Modes other than 1 and 2 share the last colour of each branch, so an unknown mode still gets a
// fill.
std::optional<QColor> QVTokenAttachmentCell::tokenFillColorForDrawingMode(unsigned mode) const {
  if (userFillColor_) {
    if (mode == 1) return saturated(*userFillColor_, 0.25);
    if (mode == 2) return saturated(*userFillColor_, 0.6);
    return *userFillColor_;
  }
  if (mode == 1) return deviceRgb(0.733, 0.8078, 0.9451);
  if (mode == 2) return deviceRgb(0.349, 0.5451, 0.9255);
  return deviceRgb(0.8706, 0.9059, 0.9725);
}

// In mode 2 the stroke equals the fill, with the fixed colours as with a user colour, so a
// selected pill shows no separate outline.
std::optional<QColor> QVTokenAttachmentCell::tokenStrokeColorForDrawingMode(unsigned mode) const {
  if (userFillColor_) return saturated(*userFillColor_, mode == 1 ? 0.4 : mode == 2 ? 0.6 : 0.2);
  if (mode == 1) return deviceRgb(0.4275, 0.5843, 0.8784);
  if (mode == 2) return deviceRgb(0.349, 0.5451, 0.9255);
  return deviceRgb(0.6431, 0.7412, 0.9255);
}

QColor QVTokenAttachmentCell::tokenTitleColorForDrawingMode(unsigned mode) const {
  const QPalette palette = QApplication::palette();
  // Mode 2 has the strong fill, so its title takes the palette's colour for highlighted text.
  return mode == 2 ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::ButtonText);
}

void QVTokenAttachmentCell::drawWithFrame(QPainter& painter, QRectF frame) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath path = tokenPathForBounds(frame, joinStyle_);
  // The clip cuts off the outer half of the stroke: of the pen's width of 2, only 1 shows, inside
  // the outline. The fill has to come first, or it would cover that half.
  painter.setClipPath(path);
  if (const auto fill = tokenFillColorForDrawingMode(drawingMode_)) painter.fillPath(path, *fill);
  if (const auto stroke = tokenStrokeColorForDrawingMode(drawingMode_)) painter.strokePath(path, QPen(*stroke, 2));
  const QRectF titleRect = titleRectForBounds(frame);
  painter.setFont(font_);
  painter.setPen(tokenTitleColorForDrawingMode(drawingMode_));
  // A frame narrower than the pill's own size shortens the title with an ellipsis at its end.
  const QString shown = QFontMetricsF(font_).elidedText(title_, Qt::ElideRight, titleRect.width());
  painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
  painter.restore();
}

}  // namespace qv::editor
