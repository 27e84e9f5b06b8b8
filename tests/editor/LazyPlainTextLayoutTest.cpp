/*
 * Checks that a plain editor view lays out a block when it is shown or asked about, while heights,
 * scrolling, hit tests and painting stay right for the whole text. The tests fill and paint the
 * view through show(), then question the layout object that the view has put on its document.
 * Whether a block has been laid out is read from the line count of its own QTextLayout, without
 * going through the lazy layout.
 */
#include "editor/textview/LazyPlainTextLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "editor/textview/QVCoreTextView.h"

namespace qv::editor {
namespace {

// A plain editor view of `lines` numbered lines, shown and painted.
class LazyPlainTextLayoutTest : public ::testing::Test {
 protected:
  // Every line ends in a line feed, so the document has one block more than `lines`, and that last
  // block is empty: show(3) makes four blocks.
  void show(int lines, QSize size = QSize(400, 300)) {
    view.setRichText(false);
    QString text;
    for (int i = 0; i < lines; ++i) text += QStringLiteral("line %1 of the text\n").arg(i);
    view.setPlainText(text);
    view.resize(size);
    view.show();
    paint();
  }
  // Pending events run first, so a resize or scroll asked for just before has taken effect in the
  // image.
  QImage paint() {
    QApplication::processEvents();
    return view.viewport()->grab().toImage();
  }
  QTextDocument& document() const { return *view.document(); }
  // The cast is dereferenced unchecked, so call this only while the document has the lazy layout,
  // that is while the view is plain.
  LazyPlainTextLayout& layout() const { return *qobject_cast<LazyPlainTextLayout*>(document().documentLayout()); }
  // A QTextLayout has no lines before it is laid out; afterwards even the empty last block has
  // one.
  static bool laidOut(const QTextBlock& block) { return block.layout()->lineCount() > 0; }
  qreal top(int blockNumber) const {
    return layout().blockBoundingRect(document().findBlockByNumber(blockNumber)).top();
  }

  QVCoreTextView view;
};

TEST_F(LazyPlainTextLayoutTest, LaysOutOnlyWhatIsShownOrAskedAbout) {
  show(50000);
  ASSERT_NE(qobject_cast<LazyPlainTextLayout*>(document().documentLayout()), nullptr);
  EXPECT_TRUE(laidOut(document().firstBlock()));
  EXPECT_FALSE(laidOut(document().findBlockByNumber(25000)));
  const qreal pitch = layout().lineHeight();
  const qreal margin = document().documentMargin();
  // 50000 numbered lines and the empty block after the last break make 50001 rows. A block not
  // laid out yet counts as one row.
  EXPECT_DOUBLE_EQ(layout().documentSize().height(), 2 * margin + 50001 * pitch);

  // The end of the text, as Ctrl+End shows it: the blocks between stay as they were.
  view.moveCursor(QTextCursor::End);
  paint();
  EXPECT_GT(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum() - 2 * pitch);
  EXPECT_TRUE(laidOut(document().lastBlock()));
  EXPECT_FALSE(laidOut(document().findBlockByNumber(25000)));
  // The last numbered line has 49999 rows above it, although most of them were not laid out.
  EXPECT_DOUBLE_EQ(top(49999), margin + 49999 * pitch);
  const QRect caret = view.cursorRect();
  EXPECT_TRUE(view.viewport()->rect().contains(caret.center()));
  // The gutter numbers the lines shown there, the last one last.
  view.setShowLineNumbers(true);
  paint();
  QVLineNumbersRulerView& gutter = view.lineNumbersView();
  gutter.updateLineInformation();
  const std::vector<QVLineNumbersRulerView::Label> labels = gutter.labelsInRect(gutter.rect());
  ASSERT_FALSE(labels.empty());
  // The empty block after the final break gets no label, so the last number is 50000 and not
  // 50001.
  EXPECT_EQ(labels.back().text, QStringLiteral("50000"));
}

TEST_F(LazyPlainTextLayoutTest, HitTestsAndCursorRectanglesAgreeOnWrappedLines) {
  show(3, QSize(200, 300));
  QTextCursor cursor(&document());
  cursor.movePosition(QTextCursor::End);
  // The text goes into the empty fourth block, and the view is narrow enough to wrap it.
  cursor.insertText(QString(40, QLatin1Char('w')) + QStringLiteral(" the end of a long line that wraps"));
  paint();
  const QTextBlock last = document().lastBlock();
  ASSERT_GT(last.layout()->lineCount(), 1);
  // The wrapped block's lines follow one another at the pitch, and the document grew by them.
  const qreal pitch = layout().lineHeight();
  // Line positions are relative to their block, so the second line lies exactly one pitch down.
  EXPECT_DOUBLE_EQ(last.layout()->lineAt(1).y(), pitch);
  // Three numbered lines take a row each, and the last block takes one for each line it wrapped
  // into: three wrapped lines would make six rows.
  EXPECT_DOUBLE_EQ(layout().documentSize().height(),
                   2 * document().documentMargin() + (3 + last.layout()->lineCount()) * pitch);
  // A position in the first line, one early in the wrapped block, and the one before its last
  // character. length() counts the block's separator too, hence the 2.
  for (const int position : {2, last.position() + 3, last.position() + last.length() - 2}) {
    QTextCursor at(&document());
    at.setPosition(position);
    view.setTextCursor(at);
    // cursorRect() is in viewport coordinates and the hit test works in document coordinates, so
    // the scroll offsets are added back.
    const QPointF point = QPointF(view.cursorRect().center()) +
                          QPointF(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    EXPECT_EQ(layout().hitTest(point, Qt::FuzzyHit), position) << position;
  }
  EXPECT_EQ(layout().hitTest(QPointF(5, layout().documentSize().height() + 50), Qt::ExactHit), -1);
}

TEST_F(LazyPlainTextLayoutTest, PaintsTheSelectionAndTheText) {
  show(20);
  const QImage before = paint();
  view.selectAll();
  const QImage selected = paint();
  const QColor highlight = view.palette().color(QPalette::Highlight);
  const QPoint inside(view.viewport()->width() / 2, view.viewport()->height() / 2);
  EXPECT_NE(before.pixelColor(inside), highlight);
  int highlighted = 0;
  // Counts exact matches along one pixel row. Pixels of the glyphs differ in colour, so the test
  // asks for a stretch and not the full width.
  for (int x = 0; x < selected.width(); ++x) highlighted += selected.pixelColor(x, inside.y()) == highlight;
  EXPECT_GT(highlighted, 40);  // the line's text
}

TEST_F(LazyPlainTextLayoutTest, FindColoursOverTheWholeTextLayNothingOut) {
  show(20000);
  std::vector<std::pair<Range, QTextCharFormat>> colours;
  QTextCharFormat yellow;
  yellow.setBackground(Qt::yellow);
  // The empty last block gets a range as well, which runs past the end of the text.
  for (QTextBlock block = document().firstBlock(); block.isValid(); block = block.next())
    colours.push_back({Range{block.position(), 4}, yellow});
  view.addTemporaryAttributes(colours);
  paint();
  EXPECT_FALSE(laidOut(document().findBlockByNumber(10000)));
  EXPECT_FALSE(laidOut(document().lastBlock().previous()));
}

TEST_F(LazyPlainTextLayoutTest, TheZoomScalesThePitchAndRichTextGetsQtsLayoutBack) {
  show(10);
  const qreal pitch = layout().lineHeight();
  view.setZoomFactor(200);
  // Font metrics need not scale exactly, so twice the zoom has to give only nearly twice the
  // pitch. Going back to 100 must restore it exactly.
  EXPECT_GT(layout().lineHeight(), 1.8 * pitch);
  view.setZoomFactor(100);
  EXPECT_DOUBLE_EQ(layout().lineHeight(), pitch);

  view.convertToRichText();
  // The cast is written out here because layout() would dereference null while the text is rich.
  EXPECT_EQ(qobject_cast<LazyPlainTextLayout*>(document().documentLayout()), nullptr);
  view.convertToPlainText();
  EXPECT_NE(qobject_cast<LazyPlainTextLayout*>(document().documentLayout()), nullptr);
  EXPECT_TRUE(view.toPlainText().startsWith(QStringLiteral("line 0 of the text\nline 1")));
}

}  // namespace
}  // namespace qv::editor
