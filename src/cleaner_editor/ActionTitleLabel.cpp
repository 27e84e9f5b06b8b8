/*
 * Paints one line of text by hand and reports sizes that let a layout shrink it. Setters store the
 * value and request a repaint; a new text also asks for a new layout, since the preferred width
 * depends on it.
 */
#include "cleaner_editor/ActionTitleLabel.h"

#include <QPainter>
#include <cmath>

namespace qv::cleaner_editor {

namespace {

constexpr int HorizontalPadding = 2;
constexpr int MinimumWidth = 40;
constexpr qreal StrikeThickness = 2.0;

}  // namespace

ActionTitleLabel::ActionTitleLabel(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ActionTitleLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

// An invalid colour stands for "not set", so the label then follows later palette changes.
QColor ActionTitleLabel::textColor() const { return textColor_.isValid() ? textColor_ : palette().color(QPalette::Text); }

void ActionTitleLabel::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void ActionTitleLabel::setStruckThrough(bool struck) {
  struckThrough_ = struck;
  update();
}

QSize ActionTitleLabel::sizeHint() const {
  // Whole pixels above the real advance, so that the text fits unelided at this width.
  const int advance = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 1;
  // An advance of 57.3 becomes 58 + 1 = 59, plus 2 px of padding on both sides: 63.
  return {advance + 2 * HorizontalPadding, fontMetrics().height()};
}

QSize ActionTitleLabel::minimumSizeHint() const { return {MinimumWidth, fontMetrics().height()}; }

void ActionTitleLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect().adjusted(HorizontalPadding, 0, -HorizontalPadding, 0);
  const QFontMetrics metrics = fontMetrics();
  const QString shown = metrics.elidedText(text_, Qt::ElideRight, area.width());
  painter.setPen(textColor());
  painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
  if (!struckThrough_ || shown.isEmpty()) return;
  // Repeats the vertical centring of drawText to find the baseline. With an area 20 high, font
  // height 16, ascent 12 and strike-out position 4, the baseline is 0 + 2 + 12 = 14 and the line
  // lies at 10.
  const int baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
  const qreal y = baseline - metrics.strikeOutPos();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::red, StrikeThickness));
  painter.drawLine(QPointF(area.left(), y), QPointF(area.left() + metrics.horizontalAdvance(shown), y));
}

}  // namespace qv::cleaner_editor
