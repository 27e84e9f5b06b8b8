/*
 * Draws a fading band over a range of text. showOver places the widget and starts an animation
 * whose values become the opacity used by paintEvent; its end, a scroll or an edit leads to
 * dismiss. The place is worked out once per show, so the band does not follow moving text.
 */
#include "editor/textview/TextFindIndicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

namespace qv::editor {

namespace {

constexpr int inset = 3;  // how far the band reaches beyond the text
constexpr double holdFraction = 0.4;  // the part of the show at full strength, before the fade

}  // namespace

TextFindIndicator::TextFindIndicator(QTextEdit& view) : QWidget(view.viewport()), view_(view) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
  fade_.setDuration(durationMs);
  // Two equal keys make the hold: of 1000 ms the first 400 stay at 1, then the strength falls
  // evenly, to 0.5 at 700 ms.
  fade_.setKeyValueAt(0, 1.0);
  fade_.setKeyValueAt(holdFraction, 1.0);
  fade_.setKeyValueAt(1, 0.0);
  connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    strength_ = value.toDouble();
    update();
  });
  connect(&fade_, &QVariantAnimation::finished, this, &TextFindIndicator::dismiss);
  connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, &TextFindIndicator::dismiss);
  connect(view_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TextFindIndicator::dismiss);
  connect(&view_, &QTextEdit::textChanged, this, &TextFindIndicator::dismiss);
}

void TextFindIndicator::showOver(int start, int end) {
  // Starting a running animation has no effect, so it is stopped first to begin again at full
  // strength.
  fade_.stop();
  if (end <= start) {
    dismiss();
    return;
  }
  QTextCursor cursor(view_.document());
  cursor.setPosition(start);
  const QRect first = view_.cursorRect(cursor);
  cursor.setPosition(end);
  const QRect last = view_.cursorRect(cursor);
  QRect band = first.united(last);
  if (last.top() > first.top()) {
    // Over several lines: from the text's left edge to the viewport's right one.
    band.setLeft(static_cast<int>(view_.document()->documentMargin()) - view_.horizontalScrollBar()->value());
    // QRect's right edge is inclusive: a viewport 400 wide ends at 399.
    band.setRight(view_.viewport()->width() - 1);
  }
  // Integer division makes the vertical margin 1 pixel, against 3 at the sides.
  setGeometry(band.adjusted(-inset, -inset / 2, inset, inset / 2));
  strength_ = 1;
  show();
  raise();
  fade_.start();
}

void TextFindIndicator::dismiss() {
  fade_.stop();
  strength_ = 0;
  hide();
}

void TextFindIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(strength_);
  QPainterPath band;
  // Half a pixel inwards keeps the one-pixel outline wholly inside the widget.
  band.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  painter.fillPath(band, QColor(255, 222, 0, 150));
  painter.setPen(QPen(QColor(204, 163, 0), 1));
  painter.drawPath(band);
}

}  // namespace qv::editor
