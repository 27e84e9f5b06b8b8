/*
 * Tests zooming of the text view through its scroll view: the menu of scales, the effect on text
 * and caret, the notices to a delegate, and the placing of the line number gutter. Most tests run
 * in a TextViewHost that joins text view, scroll view and gutter; one builds a bare
 * QVZoomableScrollView to watch the delegate calls alone. Zoom is a matter of display, so the
 * tests compare caret heights before and after while the document must stay the same. The last
 * test covers the conversion between numbers and percentage texts.
 */
#include "editor/textview/QVZoomableScrollView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextCursor>
#include <cmath>

#include "editor/textview/QVZoomValueTransformer.h"
#include "editor/TextViewHost.h"
#include "platform/Log.h"
#include "support/Screenshot.h"

namespace qv::editor {
namespace {

// The caret is as tall as the text around it is drawn, which makes it a measure of the zoomed font
// size.
int caretHeight(const QTextEdit& view) { return view.cursorRect().height(); }

void choose(QComboBox& button, const QString& title) {
  const int index = button.findText(title);
  ASSERT_GE(index, 0) << title.toStdString();
  button.setCurrentIndex(index);
  // Setting the index in code does not emit activated, which Qt sends only for a user's choice, so
  // it is emitted by hand.
  emit button.activated(index);
}

TEST(QVZoomableScrollView, OffersTheFiveScalesWithTheirTags) {
  TextViewHost host;
  QComboBox button;
  host.scrollView->setupPopupButton(button);
  ASSERT_EQ(button.count(), 5);
  const QStringList titles{"100%", "125%", "150%", "200%", "400%"};
  const QList<int> tags{100, 125, 150, 200, 400};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(button.itemText(i), titles[i]);
    EXPECT_EQ(button.itemData(i, QVZoomableScrollView::TagRole).toInt(), tags[i]);
    // Each entry holds the scale twice: the percentage as a whole number under TagRole and the
    // factor as default data, 125 and 1.25 for the second entry.
    EXPECT_FLOAT_EQ(button.itemData(i).toFloat(), tags[i] / 100.0f);
  }
  // The caller owns the menu, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(host.scrollView->makeScaleMenu());
  ASSERT_EQ(menu->actions().size(), 5);
  menu->actions()[2]->trigger();
  EXPECT_DOUBLE_EQ(host.scrollView->zoomFactor(), 1.5);
}

TEST(QVZoomableScrollView, DoublesTheTextAt200AndRestoresItExactlyAt100) {
  TextViewHost host;
  host.showWithText(QStringLiteral("plain "));
  QTextCharFormat big;
  big.setFontPointSize(20);
  QTextCursor cursor(host.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("big"), big);
  // Clears the edited state left by building the text, so that the later check can show that
  // zooming does not set it.
  host.document()->setModified(false);
  host.settle();
  const QString html = host.document()->toHtml();
  host.moveCursor(QTextCursor::Start);
  const int plain100 = caretHeight(host);
  host.moveCursor(QTextCursor::End);
  const int big100 = caretHeight(host);
  const int gutterWidth = host.gutter->width();

  QComboBox button;
  host.scrollView->setupPopupButton(button);
  choose(button, "200%");
  host.settle();
  EXPECT_DOUBLE_EQ(host.scrollView->zoomFactor(), 2.0);
  host.moveCursor(QTextCursor::Start);
  // Doubling the font size need not double its rounded pixel height exactly, hence the tolerance
  // of 2.
  EXPECT_NEAR(caretHeight(host), 2 * plain100, 2);
  host.moveCursor(QTextCursor::End);
  EXPECT_NEAR(caretHeight(host), 2 * big100, 2);  // a run with its own size grows too
  EXPECT_EQ(host.document()->toHtml(), html);     // display only: the formats stay
  EXPECT_FALSE(host.document()->isModified());
  EXPECT_EQ(host.gutter->width(), gutterWidth);   // interface measures do not zoom

  // Typing at 200 % stays at 200 %.
  host.textCursor().insertText(QStringLiteral("\nmore"));
  // The new line inherits the 20 point format of the text before the caret, so its height is
  // compared with big100 and not with plain100.
  EXPECT_NEAR(caretHeight(host), 2 * big100, 2);

  choose(button, "100%");
  host.settle();
  host.moveCursor(QTextCursor::Start);
  // No tolerance here: returning to 100% must not leave any rounding behind.
  EXPECT_EQ(caretHeight(host), plain100);
}

TEST(QVZoomableScrollView, KeepsTheZoomWhenWrappingIsTurnedOffAndOn) {
  TextViewHost host;
  host.showWithText(QStringLiteral("some text"));
  const int height100 = caretHeight(host);
  host.scrollView->setZoomFactor(2.0);
  host.setWrapTextLines(false);
  EXPECT_TRUE(host.scrollView->hasHorizontalScroller());
  // On a bare scroll view, removing the horizontal scroller sets the zoom back to 1.0, as the next
  // test shows. Switching wrapping through the host has to keep it at 2.0.
  host.setWrapTextLines(true);
  EXPECT_FALSE(host.scrollView->hasHorizontalScroller());
  host.settle();
  EXPECT_DOUBLE_EQ(host.scrollView->zoomFactor(), 2.0);
  EXPECT_NEAR(caretHeight(host), 2 * height100, 2);
}

TEST(QVZoomableScrollView, TellsTheDelegateOnEverySetAndResetsWhenTheHorizontalScrollerGoes) {
  struct Recorder : ScaleDelegateProtocol {
    std::vector<std::pair<double, double>> calls;
    void scaleChanged(double oldScale, double newScale) override { calls.emplace_back(oldScale, newScale); }
  } recorder;
  QTextEdit view;
  QVZoomableScrollView scrollView(view, [](const QMargins&) {});
  scrollView.setZoomFactor(1.5);  // no delegate: only stored
  // The recorder is declared before the scroll view and so outlives it, which keeps this pointer
  // valid.
  scrollView.setScaleDelegate(&recorder);
  scrollView.setZoomFactor(1.5);
  scrollView.setHasHorizontalScroller(true);
  scrollView.setHasHorizontalScroller(false);
  using Calls = std::vector<std::pair<double, double>>;
  // Setting 1.5 again is reported although nothing changed. Adding the scroller reports nothing,
  // and removing it reports the reset from 1.5 to 1.0.
  EXPECT_EQ(recorder.calls, (Calls{{1.5, 1.5}, {1.5, 1.0}}));

  platform::Log::Capture log;
  scrollView.setZoomFactor(2.0);
  // An empty variant carries no factor, so the zoom stays at 2.0 and one line is logged.
  scrollView.scalePopUpAction(QVariant());
  EXPECT_DOUBLE_EQ(scrollView.zoomFactor(), 2.0);
  EXPECT_EQ(log.systemLines(),
            std::vector<std::string>{"Scale popup action: setting arbitrary zoom factors is not yet supported."});
}

TEST(QVZoomableScrollView, PlacesTheTextBesideTheGutterAndRepaintsItOnScroll) {
  TextViewHost host;
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("line");
  host.showWithText(lines.join('\n'));
  // QRect's right edge is the last pixel inside, so the text starts one pixel further on.
  EXPECT_EQ(host.viewport()->geometry().left(), host.gutter->geometry().right() + 1);
  EXPECT_EQ(host.viewport()->geometry().top(), host.gutter->geometry().top());
  EXPECT_EQ(host.viewport()->height(), host.gutter->height());
  const QString firstBefore = host.gutter->labelsInRect(host.gutter->rect()).front().text;
  host.verticalScrollBar()->setValue(host.verticalScrollBar()->maximum());
  // Lets the updates caused by scrolling run before the gutter is asked for its labels again.
  QApplication::processEvents();
  EXPECT_EQ(firstBefore, "1");
  EXPECT_NE(host.gutter->labelsInRect(host.gutter->rect()).front().text, "1");
  host.scrollView->setHasVerticalRuler(false);
  EXPECT_FALSE(host.gutter->isVisible());
  // Without the gutter the text moves left until it meets the frame.
  EXPECT_EQ(host.viewport()->geometry().left(), host.frameWidth());
}

// A text with its invisibles and line numbers shown, the current line banded, at 100 % and 200 %.
TEST(QVZoomableScrollView, Screenshots) {
  TextViewHost host;
  host.bandOn = true;
  host.document()->setDocumentMargin(15);  // the editor's inset
  host.showWithText(QStringLiteral("Quorvane cleans text.\n\tIndented\u00A0with a tab and a no-break space.\n"
                                   "A long paragraph that wraps onto a second visual line, so it keeps one number.\n"
                                   "\fA form feed.\n\nLast line."),
                    QSize(520, 300));
  host.layoutManager->setShowsInvisibleCharacters(true);
  host.moveCursor(QTextCursor::Start);
  // Moves the caret to the indented second line, which is the one the band will cover.
  host.moveCursor(QTextCursor::Down);
  QTextEdit::ExtraSelection band;  // the text view's part of the band, as the editor draws it
  band.cursor = host.textCursor();
  band.format.setBackground(QColor::fromRgbF(1, 1, 0, 0.15f));
  // The cursor selects nothing; this property makes the background fill the full width of its
  // line.
  band.format.setProperty(QTextFormat::FullWidthSelection, true);
  host.setExtraSelections({band});
  host.settle();
  EXPECT_TRUE(saveScreenshot(host, "QVZoomableScrollView", QSize(520, 300)));
  host.scrollView->setZoomFactor(2.0);
  host.settle();
  EXPECT_TRUE(saveScreenshot(host, "QVZoomableScrollView200", QSize(520, 300)));
}

TEST(QVZoomValueTransformer, ShowsAndReadsPercentages) {
  EXPECT_EQ(QVZoomValueTransformer::transformedValue(125), "125%");
  // The fraction is cut off, not rounded: 150.7 gives 150%, not 151%.
  EXPECT_EQ(QVZoomValueTransformer::transformedValue(150.7), "150%");
  EXPECT_EQ(QVZoomValueTransformer::transformedValue(std::nan("")), "0%");  // bound, not undefined
  struct Case {
    QString text;
    long value;
  };
  // The sign % and blanks around the number are ignored, a minus is kept, and a text without
  // digits reads as 0.
  for (const Case& c : {Case{"125%", 125}, Case{" 200 %", 200}, Case{"-5", -5}, Case{"%", 0}, Case{"", 0}}) {
    EXPECT_EQ(QVZoomValueTransformer::reverseTransformedValue(c.text), c.value) << c.text.toStdString();
  }
  EXPECT_EQ(QVZoomValueTransformer::reverseTransformedValue(125.0), 125);
}

}  // namespace
}  // namespace qv::editor
