/*
 * Draws the scale, indent triangles and tab marks from the state of the text edit at paint time.
 * The constructor ties cursor, text and scroll signals to a repaint, and paintEvent() asks marks()
 * for the paragraph's values, so no copy of them can go stale.
 */
#include "editor/textview/ParagraphRulerView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>

#include "ui_platform/ParagraphStyleConversion.h"

namespace qv::editor {

ParagraphRulerView::ParagraphRulerView(QTextEdit& client) : QWidget(&client), client_(client) {
  setFixedHeight(thickness);
  const auto refresh = [this] { update(); };
  connect(&client, &QTextEdit::cursorPositionChanged, this, refresh);
  connect(&client, &QTextEdit::textChanged, this, refresh);  // follows a document swapped in
  connect(client.horizontalScrollBar(), &QScrollBar::valueChanged, this, refresh);
}

// The left-hand values and the tabs go through the ParagraphStyle conversion, while the tail
// indent is the block's right margin, taken as a distance from the right edge.
ParagraphRulerView::Marks ParagraphRulerView::marks() const {
  const QTextBlockFormat format = client_.textCursor().blockFormat();
  const ParagraphStyle style = ui::fromQTextBlockFormat(format);
  Marks marks;
  marks.headIndent = style.headIndent;
  marks.firstLineHeadIndent = style.firstLineHeadIndent;
  marks.tailIndent = format.rightMargin();
  for (const TextTab& tab : style.tabStops) marks.tabStops.append(tab.location);
  return marks;
}

void ParagraphRulerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette colors = palette();
  painter.fillRect(rect(), colors.window());
  painter.setPen(colors.color(QPalette::Mid));
  painter.drawLine(0, height() - 1, width(), height() - 1);

  // The ruler may reach over the gutter: the text starts where the viewport does.
  const double origin = client_.viewport()->geometry().left() - geometry().left() +
                        client_.document()->documentMargin() - client_.horizontalScrollBar()->value();
  // A document with no width set reports one that is not positive; the viewport's width stands in.
  const double textWidth = client_.document()->textWidth() > 0 ? client_.document()->textWidth()
                                                                 : client_.viewport()->width();
  // Ticks every 9 points, longer every 36, numbered every 72 (an inch).
  QFont font = painter.font();
  font.setPointSizeF(7.5);
  painter.setFont(font);
  painter.setPen(colors.color(QPalette::WindowText));
  for (int step = 0; origin + step * 9 < width(); ++step) {
    const double x = origin + step * 9;
    // Step 4 is at 36 points, step 8 at 72 with the label 1, step 16 at 144 with the label 2. Step
    // 0 has a long tick but no number.
    const int length = step % 8 == 0 ? 9 : step % 4 == 0 ? 6 : 3;
    painter.drawLine(QPointF(x, height() - 1), QPointF(x, height() - 1 - length));
    if (step % 8 == 0 && step > 0) painter.drawText(QPointF(x + 2, 10), QString::number(step / 8));
  }

  const Marks shown = marks();
  const auto triangle = [&](double x, bool pointingDown) {
    // At a height of 24 the upper triangle runs from y 1 to its tip at 7, the lower one from 23 up
    // to 17.
    const double top = pointingDown ? 1 : height() - 8;
    QPainterPath path;
    path.moveTo(x - 4, pointingDown ? top : top + 7);
    path.lineTo(x + 4, pointingDown ? top : top + 7);
    path.lineTo(x, pointingDown ? top + 6 : top + 1);
    path.closeSubpath();
    painter.fillPath(path, colors.color(QPalette::Highlight));
  };
  triangle(origin + shown.firstLineHeadIndent, true);
  triangle(origin + shown.headIndent, false);
  // The text width includes both document margins and origin is already past the left one: a width
  // of 500 with margins of 4 puts the right edge at origin + 492.
  triangle(origin + textWidth - 2 * client_.document()->documentMargin() - shown.tailIndent, false);
  painter.setPen(QPen(colors.color(QPalette::WindowText), 1.5));
  for (double stop : shown.tabStops) {
    const double x = origin + stop;
    painter.drawLine(QPointF(x, height() - 10), QPointF(x, height() - 3));
    painter.drawLine(QPointF(x, height() - 3), QPointF(x + 4, height() - 3));
  }
}

// An ignored press would go on to the parent, which is the text edit itself, and move its cursor.
void ParagraphRulerView::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace qv::editor
