/*
 * Runs the line number gutter inside a real text view host and checks its labels, width, separator
 * and current line band. Most tests show a text through the host and then read the gutter's
 * answers or its painted pixels. Edits and width changes take effect through queued work, so the
 * event loop has to run before the results are read. Positions are mapped to the host's
 * coordinates when the gutter is compared with the text, since the two are separate widgets.
 */
#include "editor/textview/QVLineNumbersRulerView.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

#include "editor/TextViewHost.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

// Adds no line break after the last line, so `count` is also the number of text blocks.
QString numberedLines(int count) {
  QStringList lines;
  for (int i = 1; i <= count; ++i) lines << QStringLiteral("line %1").arg(i);
  return lines.join(QLatin1Char('\n'));
}

// Asks for the gutter's whole rectangle, so the result covers the labels in sight and not the
// entire document.
QStringList labelTexts(const QVLineNumbersRulerView& gutter) {
  QStringList texts;
  for (const auto& label : gutter.labelsInRect(gutter.rect())) texts << label.text;
  return texts;
}

TEST(QVLineNumbersRulerView, NumbersTheLinesOfTheStringNotTheEmptyLastOne) {
  struct Case {
    QString text;
    QStringList labels;
  };
  const Case cases[] = {
      {QString(), {}},
      {QStringLiteral("a\nb"), {"1", "2"}},
      {QStringLiteral("a\nb\n"), {"1", "2"}},
      {QStringLiteral("a\n\nb"), {"1", "2", "3"}},
      {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), {"1", "2"}},  // a line inside one block
  };
  for (const Case& c : cases) {
    TextViewHost host;
    host.showWithText(c.text);
    EXPECT_EQ(labelTexts(*host.gutter), c.labels) << c.text.toStdString();
  }
}

TEST(QVLineNumbersRulerView, SizesItselfToTheWidestNumber) {
  TextViewHost host;
  // One and two digits both give 45, the least thickness, so the text does not shift when the
  // tenth line is added.
  for (int lines : {9, 10}) {
    host.showWithText(numberedLines(lines));
    EXPECT_EQ(host.gutter->ruleThickness(), 45) << lines;
    EXPECT_EQ(host.gutter->width(), 45);
  }
  const qreal digit = QFontMetricsF(host.gutter->font()).horizontalAdvance(QLatin1Char('0'));
  host.showWithText(numberedLines(100000));
  // The number 100000 has six digits, so the gutter needs six digit widths plus 8, rounded up,
  // unless that is still below 45.
  EXPECT_EQ(host.gutter->ruleThickness(), std::max(45, static_cast<int>(std::ceil(6 * digit + 8))));
  QApplication::processEvents();  // the host lays itself out again after the thickness changed
  EXPECT_EQ(host.gutter->width(), host.gutter->ruleThickness());
  EXPECT_EQ(host.viewport()->x(), host.gutter->geometry().right() + 1);  // the text starts beside the gutter
}

TEST(QVLineNumbersRulerView, RenumbersAfterAnEditOnceTheEventLoopRan) {
  TextViewHost host;
  host.showWithText(numberedLines(100));
  QTextCursor cursor(host.document());
  // The cursor starts at 0 and keeps its anchor there, so the selection covers the first 95 of the
  // 100 lines and five remain.
  cursor.setPosition(host.document()->findBlockByNumber(95).position(), QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  EXPECT_TRUE(host.gutter->isLineInformationValid());  // the invalidation is queued
  QApplication::processEvents();  // invalidates, and the repaint it asks for rebuilds
  EXPECT_EQ(labelTexts(*host.gutter), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST(QVLineNumbersRulerView, PutsOneLabelBesideTheFirstVisualLineOfAWrappedParagraph) {
  TextViewHost host;
  host.showWithText(QString(QStringLiteral("word ")).repeated(60) + QStringLiteral("\nshort"), QSize(300, 600));
  const QTextLayout& layout = *host.document()->begin().layout();
  // Makes sure the paragraph really wraps; otherwise one label per paragraph and one per visual
  // line would look the same.
  ASSERT_GT(layout.lineCount(), 3);
  const auto labels = host.gutter->labelsInRect(host.gutter->rect());
  ASSERT_EQ(labels.size(), 2u);
  const QRect firstLine = host.cursorRect(QTextCursor(host.document()));
  const qreal firstLineCentre = host.viewport()->mapTo(&host, firstLine.center()).y();
  const QFontMetricsF metrics(host.gutter->font());
  const qreal labelCentre = labels[0].rect.top() + metrics.height() / 2;  // the text sits at the rectangle's top
  EXPECT_NEAR(host.gutter->mapTo(&host, QPoint(0, 0)).y() + labelCentre, firstLineCentre, 1.5);
  EXPECT_EQ(labels[1].text, "2");
  // Numbers are aligned right: the label's left edge plus its text width ends 4 short of the
  // gutter's edge.
  EXPECT_NEAR(labels[0].rect.x() + metrics.horizontalAdvance("1"), host.gutter->width() - 4, 0.01);
}

TEST(QVLineNumbersRulerView, LeavesOutAParagraphWhoseFirstLineIsScrolledAway) {
  TextViewHost host;
  host.showWithText(QString(QStringLiteral("word ")).repeated(400) + QStringLiteral("\nnext"), QSize(300, 150));
  // Scrolls three line heights down, which hides the paragraph's first line while its later lines
  // still fill the view. The number belongs to that first line and must go with it.
  host.verticalScrollBar()->setValue(host.cursorRect(QTextCursor(host.document())).height() * 3);
  host.settle();
  EXPECT_FALSE(labelTexts(*host.gutter).contains("1"));
}

TEST(QVLineNumbersRulerView, DrawsASeparatorATenthDarkerThanTheBackground) {
  TextViewHost host;
  host.gutter->setBackgroundColor(QColor(200, 200, 200));
  host.showWithText(QStringLiteral("a"));
  const QImage image = host.gutter->grab().toImage();
  // A tenth off 200 gives 180. Only the last pixel column holds the separator; the one before it
  // still has the background colour.
  EXPECT_EQ(QColor(image.pixel(image.width() - 1, 20)), QColor(180, 180, 180));
  EXPECT_EQ(QColor(image.pixel(image.width() - 2, 20)), QColor(200, 200, 200));
}

TEST(QVLineNumbersRulerView, FillsItsPartOfTheCurrentLineBand) {
  TextViewHost host;
  host.bandOn = true;
  host.showWithText(QStringLiteral("one\ntwo\nthree\nfour\n") + QString(QStringLiteral("word ")).repeated(100), QSize(300, 400));
  const qreal lineHeight = host.cursorRect(QTextCursor(host.document())).height();
  QTextCursor cursor(host.document());
  cursor.setPosition(1);
  // The selection runs from inside the first line to inside the third, so the band has to span
  // three line heights although both end lines are only partly selected.
  cursor.setPosition(host.document()->findBlockByNumber(2).position() + 2, QTextCursor::KeepAnchor);
  host.setTextCursor(cursor);
  std::optional<QRectF> band = host.gutter->currentLineBand();
  ASSERT_TRUE(band);
  EXPECT_NEAR(band->height(), 3 * lineHeight, 0.5);
  EXPECT_EQ(band->width(), host.gutter->width());
  const qreal firstLineTop = host.viewport()->mapTo(&host, host.cursorRect(QTextCursor(host.document())).topLeft()).y();
  EXPECT_NEAR(host.gutter->mapTo(&host, band->topLeft().toPoint()).y(), firstLineTop, 1);

  // With a bare cursor in a wrapped paragraph the band covers one visual line, not the whole
  // paragraph.
  cursor.setPosition(host.document()->findBlockByNumber(4).position() + 3);  // in the wrapped paragraph
  host.setTextCursor(cursor);
  band = host.gutter->currentLineBand();
  ASSERT_TRUE(band);
  EXPECT_NEAR(band->height(), lineHeight, 0.5);

  host.bandOn = false;
  EXPECT_FALSE(host.gutter->currentLineBand());
}

}  // namespace
}  // namespace qv::editor
