/*
 * Drives the editor's text view through its methods, commands and events, and checks the text,
 * selection, undo steps and decorations that result. Most tests load a text with show(), act on
 * the view and compare ranges, which are a start and a length in characters. The current-line
 * band, further selected ranges and find colours all reach Qt as extra selections, with the band
 * in front, so several tests count or search that one list. A parent, document or undo manager
 * local to a test is detached from the view before it goes, because the view is a fixture member
 * and outlives it.
 */
#include "editor/textview/QVCoreTextView.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <filesystem>

#include "editor/textview/ParagraphRulerView.h"
#include "editor/textview/QVTextLayoutManager.h"
#include "editor/textview/QVZoomableScrollView.h"
#include "editor/textview/TextZoomOverlay.h"
#include "support/TemporaryFolder.h"
#include "ui_platform/ParagraphStyleConversion.h"
#include "ui_platform/QtString.h"

namespace qv::editor {
namespace {

using ui::fromQString;

class QVCoreTextViewTest : public ::testing::Test {
 protected:
  // The selection is set second, because putting in new text resets the cursor. This is not
  // view.show(), which tests call themselves when they need real geometry.
  void show(const QString& text, Range selection = {0, 0}) {
    view.setPlainText(text);
    view.setSelectedRange(selection);
  }
  QString text() const { return view.toPlainText(); }

  QVCoreTextView view;
  int beeps = 0;
  // Beeps are counted instead of sounded, so a refused move can be checked.
  void SetUp() override { view.setBeep([this] { ++beeps; }); }
};

TEST_F(QVCoreTextViewTest, MovesTheLineUpAsOneNamedUndoStep) {
  show("a\nb\nc\n", {2, 0});
  view.moveLineUp();
  EXPECT_EQ(text(), "b\na\nc\n");
  // The moved line ends up selected with its terminator, though there was just a caret before.
  EXPECT_EQ(view.selectedRange(), (Range{0, 2}));
  ui::ActionResponder::State state;
  // Validating the command also fills in its menu title, which names the step to be undone.
  ASSERT_TRUE(view.validateCommand("undo", state));
  EXPECT_EQ(state.title, "Undo Move Line Up");

  QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);  // the key goes through the undo manager
  EXPECT_EQ(text(), "a\nb\nc\n");
  view.undoManager().redo();
  EXPECT_EQ(text(), "b\na\nc\n");
}

TEST_F(QVCoreTextViewTest, MovesTheLineDownOverAnEmptyLineAndBeepsAtTheEnds) {
  show("a\n\nb\n", {0, 0});
  view.moveLineDown();
  // An empty line is a line to pass like any other: "a" moves by one character, from 0 to 1.
  EXPECT_EQ(text(), "\na\nb\n");
  EXPECT_EQ(view.selectedRange(), (Range{1, 2}));
  EXPECT_EQ(view.undoManager().undoActionName(), "Move Line Down");

  view.setSelectedRange({0, 0});
  view.moveLineUp();
  // Position 4 is the line feed that ends "b", so this selection lies in the last line and cannot
  // move down.
  view.setSelectedRange({4, 1});
  view.moveLineDown();
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(text(), "\na\nb\n");
}

TEST_F(QVCoreTextViewTest, ALastLineWithoutTerminatorTradesPlacesWithoutJoining) {
  show("a\nb", {2, 0});
  view.moveLineUp();
  // The terminator stays between the lines: "b" gains one as it moves up, and "a", now last, has
  // none.
  EXPECT_EQ(text(), "b\na");
  EXPECT_EQ(view.selectedRange(), (Range{0, 2}));
  view.moveLineDown();
  EXPECT_EQ(text(), "a\nb");
  // Back at the end the line has no terminator, so one character is selected and not two.
  EXPECT_EQ(view.selectedRange(), (Range{2, 1}));
  // Each move is its own step: two undos restore the start, and one redo brings back the first
  // move alone.
  view.undoManager().undo();
  view.undoManager().undo();
  EXPECT_EQ(text(), "a\nb");
  view.undoManager().redo();
  EXPECT_EQ(text(), "b\na");
}

TEST_F(QVCoreTextViewTest, AReadOnlyViewMovesNothingButStillNamesTheEmptyStep) {
  show("a\nb\n", {2, 0});
  int changes = 0;
  QObject::connect(&view, &QVCoreTextView::didChangeText, [&] { ++changes; });
  view.setReadOnly(true);
  view.moveLineUp();
  EXPECT_EQ(text(), "a\nb\n");
  // The change is still announced once although the text stays as it was, and no step is left to
  // undo.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(view.undoManager().canUndo());
}

TEST_F(QVCoreTextViewTest, SelectsLinesAndParagraphsByThePlatformTerminators) {
  show(QString::fromUtf16(u"one\u2028two\nthree"), {5, 0});
  view.selectLine();
  // U+2028 does not end the line here: from inside "two" the selection runs from 0 through the
  // line feed at 7, eight characters.
  EXPECT_EQ(view.selectedRange(), (Range{0, 8}));
  view.setSelectedRange({9, 2});
  view.selectParagraph();
  // The last paragraph has no terminator, so its five letters are selected.
  EXPECT_EQ(view.selectedRange(), (Range{8, 5}));
}

TEST_F(QVCoreTextViewTest, ReplacesSeveralRangesAsOneChangeOnlyWhenAllowed) {
  show("abcdefg");
  view.setRichText(true);
  // Both ranges refer to the text before the change. The second still replaces "e" at 4, though
  // the first replacement makes the text one character longer.
  const std::vector<Range> ranges{{0, 1}, {4, 1}};
  view.replaceWithAttributedStringArray({AttributedString(u"XX"), AttributedString(u"YY")}, ranges);
  EXPECT_EQ(text(), "XXbcdYYfg");
  view.undoManager().undo();
  EXPECT_EQ(text(), "abcdefg");

  std::vector<Range> asked;
  // The filter is given the ranges and their new strings together, and returning false refuses the
  // whole change.
  view.setChangeFilter([&](const std::vector<Range>& r, const std::vector<std::optional<String>>& s) {
    asked = r;
    EXPECT_EQ(s.at(1), String(u"YY"));
    return false;
  });
  view.replaceWithAttributedStringArray({AttributedString(u"XX"), AttributedString(u"YY")}, ranges);
  EXPECT_EQ(asked, ranges);
  // The filter is taken out so that the read-only state alone has to refuse the next attempt.
  view.setChangeFilter({});
  view.setReadOnly(true);
  view.replaceWithAttributedStringArray({AttributedString(u"XX"), AttributedString(u"YY")}, ranges);
  EXPECT_EQ(text(), "abcdefg");
}

TEST_F(QVCoreTextViewTest, APlainViewReplacesCharactersOnlyAndARichViewKeepsTheirAttributes) {
  show("ab");
  QTextCharFormat red;
  red.setForeground(Qt::red);
  QTextCursor all(view.document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(red);
  const AttributedString bold(u"XY", {{AttributeName::Font, Font{u"Helvetica-Bold", u"Helvetica", u"Bold", 20, {true, false}}}});

  view.setRichText(false);
  // The result is the range of the new text, two characters where one was replaced.
  EXPECT_EQ(view.replaceCharacters({0, 1}, bold), (Range{0, 2}));
  QTextCursor probe(view.document());
  // A cursor's charFormat() is that of the character before it, so position 1 reads the first
  // character.
  probe.setPosition(1);
  EXPECT_EQ(probe.charFormat().foreground().color(), QColor(Qt::red));  // what it replaced
  EXPECT_NE(probe.charFormat().fontPointSize(), 20);

  view.setRichText(true);
  view.replaceCharacters({0, 2}, bold);
  EXPECT_EQ(probe.charFormat().fontPointSize(), 20);
}

TEST_F(QVCoreTextViewTest, ThePlainViewShowsNoRulerAndConvertsWithOneUndoStep) {
  show("x");
  view.setRichText(false);
  view.setRulerVisible(true);
  EXPECT_FALSE(view.isRulerVisible());

  view.convertToRichText();
  EXPECT_TRUE(view.isRichText());
  view.setRulerVisible(true);
  EXPECT_TRUE(view.isRulerVisible());
  EXPECT_EQ(text(), "x");

  QTextCharFormat boldRed;
  boldRed.setFontWeight(QFont::Bold);
  boldRed.setForeground(Qt::red);
  QTextCursor all(view.document());
  all.select(QTextCursor::Document);
  all.mergeCharFormat(boldRed);
  view.convertToPlainText();
  EXPECT_FALSE(view.isRichText());
  EXPECT_FALSE(view.isRulerVisible());
  QTextCursor probe(view.document());
  probe.setPosition(1);
  // The property itself has to be gone; a default value left on the characters would still count
  // as formatting.
  EXPECT_FALSE(probe.charFormat().hasProperty(QTextFormat::FontWeight));
  EXPECT_FALSE(probe.charFormat().hasProperty(QTextFormat::ForegroundBrush));
  // The format for typing is cleared as well, or the next characters typed would be bold again.
  EXPECT_FALSE(view.currentCharFormat().hasProperty(QTextFormat::FontWeight));

  view.undoManager().undo();  // the characters and their attributes come back in one step
  EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(text(), "x");
}

TEST_F(QVCoreTextViewTest, TheRulerShowsTheIndentsAndTabStopsOfTheCursorsParagraph) {
  view.setRichText(true);
  show("plain\nindented");
  ParagraphStyle style;
  style.headIndent = 36;
  style.firstLineHeadIndent = 18;
  // A negative tail indent counts back from the far edge. The ruler shows the distance, so -9
  // becomes 9.
  style.tailIndent = -9;
  style.tabStops = {{72, TextAlignment::Left}, {144, TextAlignment::Left}};
  QTextCursor second(view.document()->findBlockByNumber(1));
  second.setBlockFormat(ui::toQTextBlockFormat(style));
  view.setRulerVisible(true);

  // The second paragraph starts at 6, so 8 lies in it and 1, used below, lies in the first.
  view.setSelectedRange({8, 0});
  const ParagraphRulerView::Marks marks = view.rulerView().marks();
  EXPECT_EQ(marks.headIndent, 36);
  // The ruler measures the first line from the same edge as the head indent: 18, not the 18 less
  // than 36 that would make it -18.
  EXPECT_EQ(marks.firstLineHeadIndent, 18);
  EXPECT_EQ(marks.tailIndent, 9);
  EXPECT_EQ(marks.tabStops, (QList<double>{72, 144}));
  view.setSelectedRange({1, 0});
  EXPECT_TRUE(view.rulerView().marks().tabStops.isEmpty());
  // The viewport begins below the ruler, so the ruler covers no text.
  EXPECT_EQ(view.viewport()->geometry().top() - view.contentsRect().top(), ParagraphRulerView::thickness);
}

TEST_F(QVCoreTextViewTest, KeepsSeveralSelectedRangesSortedAndJoined) {
  show("abcdefghij");
  // {0,2} and {1,2} overlap and become {0,3}, while {6,2} stays apart. The last range is cut to an
  // empty one at 10, which is dropped beside real ranges.
  view.setSelectedRanges({{6, 2}, {0, 2}, {1, 2}, {20, 5}});  // the last: an insertion point at the end
  EXPECT_EQ(view.selectedRanges(), (std::vector<Range>{{0, 3}, {6, 2}}));
  // A text cursor can hold one range, and it is given the first.
  EXPECT_EQ(view.textCursor().selectedText(), "abc");
  EXPECT_EQ(view.extraSelections().size(), 2);  // the band and the range the cursor does not hold

  QTest::keyClick(&view, Qt::Key_Right);  // the user moves on: one range again
  EXPECT_EQ(view.selectedRanges().size(), 1u);
}

TEST_F(QVCoreTextViewTest, ControlDragAddsARange) {
  view.resize(400, 200);
  // The view is shown so that the cursor rectangles below are real places to aim the mouse at.
  view.show();
  show("alpha beta gamma");
  view.setSelectedRange({0, 5});
  QTextCursor cursor(view.document());
  // "gamma" runs from 11 to 16. The rectangles are in viewport coordinates, the same as the mouse
  // events take.
  cursor.setPosition(11);
  const QPoint from = view.cursorRect(cursor).center();
  cursor.setPosition(16);
  const QPoint to = view.cursorRect(cursor).center();
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::ControlModifier, from);
  QTest::mouseMove(view.viewport(), to);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::ControlModifier, to);
  EXPECT_EQ(view.selectedRanges(), (std::vector<Range>{{0, 5}, {11, 5}}));
}

TEST_F(QVCoreTextViewTest, TheBandCoversEveryLineOfASelectionOrTheCaretsLine) {
  show("one\ntwo\nthree\nfour", {1, 9});
  const QTextEdit::ExtraSelection band = view.extraSelections().front();
  // The selection from 1 to 10 starts inside "one" and ends inside "three". The band widens it to
  // whole lines, 0 to 14, with the last break included.
  EXPECT_EQ(band.cursor.selectionStart(), 0);
  EXPECT_EQ(band.cursor.selectionEnd(), 14);
  EXPECT_TRUE(band.format.boolProperty(QTextFormat::FullWidthSelection));
  const QColor color = band.format.background().color();
  // QColor stores its channels as integers, hence the tolerances.
  EXPECT_NEAR(color.redF(), 1, 1e-3);
  EXPECT_NEAR(color.greenF(), 1, 1e-3);
  EXPECT_NEAR(color.blueF(), 0, 1e-3);
  EXPECT_NEAR(color.alphaF(), 0.15, 1e-2);

  view.setSelectedRange({5, 0});  // Qt lights the caret's visual line alone
  EXPECT_FALSE(view.extraSelections().front().cursor.hasSelection());
  EXPECT_EQ(view.extraSelections().front().cursor.position(), 5);
  view.setHighlightCurrentLine(false);
  EXPECT_TRUE(view.extraSelections().isEmpty());
}

TEST_F(QVCoreTextViewTest, WrappingKeepsTheZoom) {
  view.setZoomFactor(200);
  // The view takes the zoom in percent, while the overlay and the scroll view hold it as a factor:
  // 200 is 2.0.
  EXPECT_EQ(view.zoomOverlay().scale(), 2.0);
  view.setWrapTextLines(false);
  EXPECT_EQ(view.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_TRUE(view.zoomableScrollView().hasHorizontalScroller());
  view.setWrapTextLines(true);
  EXPECT_EQ(view.lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_EQ(view.zoomFactor(), 200);
  EXPECT_EQ(view.zoomOverlay().scale(), 2.0);
  EXPECT_EQ(view.zoomableScrollView().zoomFactor(), 2.0);
}

TEST_F(QVCoreTextViewTest, CopiesAllAndPastesOverThroughItsCommands) {
  show("abc", {1, 0});
  ui::ActionResponder::State state;
  ASSERT_TRUE(view.validateCommand("copy", state));
  EXPECT_FALSE(state.enabled);  // nothing selected
  view.performCommand("copyAll");
  EXPECT_EQ(QApplication::clipboard()->text(), "abc");

  QApplication::clipboard()->setText("Z");
  view.performCommand("pasteOver");
  // There was a caret and no selection, yet the whole text was replaced; one undo brings it back.
  EXPECT_EQ(text(), "Z");
  view.undoManager().undo();
  EXPECT_EQ(text(), "abc");

  view.setReadOnly(true);
  ASSERT_TRUE(view.validateCommand("pasteOver", state));
  EXPECT_FALSE(state.enabled);
  // False means that the view does not know the command. A known one that cannot run now returns
  // true with `enabled` off, as above.
  EXPECT_FALSE(view.validateCommand("showMyLibrary", state));
}

TEST_F(QVCoreTextViewTest, SmartPasteSpacesAPastedWordFromItsNeighboursInOneUndoStep) {
  show("the sat", {3, 0});
  QApplication::clipboard()->setText("cat");
  view.paste();
  EXPECT_EQ(text(), "thecat sat");  // off: pasted as it is

  view.setSmartInsertDelete(true);
  // A space is added on each side where the word would touch another: "thesat" needs two, "the
  // sat" with the caret at 4 needs one behind, and a replaced "dog" needs none. Text that starts
  // with a full stop, or goes between brackets, gets none.
  const struct {
    QString text;
    Range selection;
    QString pasted;
    QString result;
  } cases[] = {
      {"thesat", {3, 0}, "cat", "the cat sat"},  {"the sat", {4, 0}, "cat", "the cat sat"},
      {"the dog sat", {4, 3}, "cat", "the cat sat"}, {"file", {4, 0}, ".txt", "file.txt"},
      {"a ()", {3, 0}, "b", "a (b)"},
  };
  for (const auto& c : cases) {
    show(c.text, c.selection);
    QApplication::clipboard()->setText(c.pasted);
    view.paste();
    EXPECT_EQ(text(), c.result) << c.text.toStdString();
  }
  // The clipboard still holds the "b" of the last case. One undo has to take away the word and the
  // spaces added around it.
  show("thesat", {3, 0});
  view.paste();
  view.undoManager().undo();
  EXPECT_EQ(text(), "thesat");
}

TEST_F(QVCoreTextViewTest, TakesUpADocumentGivenWithSetDocument) {
  // The zoom is set before the document is given, so the view has to carry it over to the new one.
  view.setZoomFactor(150);
  QTextDocument storage;
  storage.setPlainText("x\ny");
  view.setDocument(&storage);
  EXPECT_EQ(view.zoomOverlay().document(), &storage);
  EXPECT_EQ(view.zoomOverlay().scale(), 1.5);
  EXPECT_EQ(storage.documentMargin(), 15);

  int changes = 0;
  QObject::connect(&view, &QVCoreTextView::didChangeText, [&] { ++changes; });
  view.setSelectedRange({3, 0});
  QTest::keyClicks(&view, "z");
  EXPECT_EQ(storage.toPlainText(), "x\nyz");
  EXPECT_EQ(changes, 1);
  view.moveLineUp();
  EXPECT_EQ(storage.toPlainText(), "yz\nx");
  // The move and then the typing are undone: edits to an outside document go to the view's undo
  // manager as well.
  view.undoManager().undo();
  view.undoManager().undo();
  EXPECT_EQ(storage.toPlainText(), "x\ny");
  view.setDocument(nullptr);  // the view makes a document of its own again
}

TEST_F(QVCoreTextViewTest, ANewViewsInsetIsNoUndoStep) {
  view.setStandardInsetSize({5, 5});
  EXPECT_EQ(view.document()->documentMargin(), 5);
  // If the inset left a step behind, there would be something to undo in a view nobody has typed
  // in.
  EXPECT_FALSE(view.undoManager().canUndo());
  QTest::keyClicks(&view, "ab");
  // Both letters go in one undo, as adjoining typing is a single step.
  view.undoManager().undo();
  EXPECT_EQ(text(), "");
}

TEST_F(QVCoreTextViewTest, TheSwitchesReachTheGutterTheInvisiblesAndTheZoom) {
  view.resize(400, 300);
  view.show();
  show("a b\nc");
  view.setShowLineNumbers(true);
  EXPECT_TRUE(view.zoomableScrollView().hasVerticalRuler());
  EXPECT_TRUE(view.lineNumbersView().isVisible());
  // The gutter gets its own room: the text area moves right by exactly its thickness and back once
  // it is hidden.
  EXPECT_EQ(view.viewport()->geometry().left() - view.contentsRect().left(), view.lineNumbersView().ruleThickness());

  EXPECT_TRUE(view.qvLayoutManager().marksInRect(view.viewport()->rect()).empty());
  view.setShowInvisibles(true);
  EXPECT_TRUE(view.showInvisibles());
  // The space and the line break in the text give the manager something to mark once the switch is
  // on.
  EXPECT_FALSE(view.qvLayoutManager().marksInRect(view.viewport()->rect()).empty());

  view.setZoomFactor(150);
  EXPECT_EQ(view.qvLayoutManager().scale(), 1.5);
  view.installQVTextLayoutManager();  // a new manager keeps the switch and the scale
  EXPECT_TRUE(view.showInvisibles());
  EXPECT_EQ(view.qvLayoutManager().scale(), 1.5);

  view.setShowLineNumbers(false);
  EXPECT_FALSE(view.lineNumbersView().isVisible());
  EXPECT_EQ(view.viewport()->geometry().left(), view.contentsRect().left());
}

TEST_F(QVCoreTextViewTest, StaysLightUnlessToldToFollowTheWindow) {
  QWidget window;
  QPalette dark;
  dark.setColor(QPalette::Base, Qt::black);
  window.setPalette(dark);
  // A child widget normally inherits its parent's palette, so this is where a dark window would
  // reach the view.
  view.setParent(&window);
  EXPECT_EQ(view.palette().color(QPalette::Base), QColor(Qt::white));
  view.setUseDarkBackground(true);
  EXPECT_EQ(view.palette().color(QPalette::Base), QColor(Qt::black));
  view.setUseDarkBackground(false);
  EXPECT_EQ(view.palette().color(QPalette::Base), QColor(Qt::white));
  // A QWidget deletes its children, and the view is a member of the fixture, so it has to leave
  // the window before the window goes.
  view.setParent(nullptr);
}

TEST_F(QVCoreTextViewTest, RefusesTheDropOfAnApplication) {
  test::TemporaryFolder folder;
  const auto write = [&](const char* name, bool executable) {
    const QString path = QString::fromStdString((folder.path() / name).string());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return QUrl::fromLocalFile(path);
  };
  // Each file shows one of the two signs alone: a desktop entry without the execute permission,
  // and a program without a telling suffix.
  const QUrl desktop = write("editor.desktop", false);
  const QUrl program = write("tool", true);
  const QUrl notes = write("notes.txt", false);
  EXPECT_TRUE(QVCoreTextView::isApplication(desktop));
  EXPECT_TRUE(QVCoreTextView::isApplication(program));
  EXPECT_FALSE(QVCoreTextView::isApplication(notes));
  // Folders usually carry the execute permission too, and still must not count as applications.
  EXPECT_FALSE(QVCoreTextView::isApplication(QUrl::fromLocalFile(QString::fromStdString(folder.path().string()))));

  const auto accepted = [&](const QUrl& url) {
    QMimeData data;
    data.setUrls({url});
    // Plain text is offered along with the URL, so a refusal has to come from the URL and not from
    // data the view cannot read.
    data.setText(url.toString());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    return enter.isAccepted();
  };
  EXPECT_FALSE(accepted(desktop));
  EXPECT_FALSE(accepted(program));
  EXPECT_TRUE(accepted(notes));
}

TEST_F(QVCoreTextViewTest, GainingFocusClearsTheFindColouring) {
  show("find me");
  QTextCharFormat match;
  match.setBackground(Qt::green);
  view.addTemporaryAttributes({0, 4}, match);
  view.setUsingFindDisplayMode(true);
  // The band and the one coloured match.
  EXPECT_EQ(view.extraSelections().size(), 2);
  // The event is sent directly, so the test does not depend on the window system giving the view
  // focus.
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(&view, &focus);
  EXPECT_FALSE(view.usingFindDisplayMode());
  EXPECT_TRUE(view.temporaryAttributes().isEmpty());
  EXPECT_EQ(view.extraSelections().size(), 1);
}

TEST_F(QVCoreTextViewTest, ColoursTheLinesOnScreenAsTheViewScrollsResizesAndIsEdited) {
  QString lines;
  // Four padded digits make each line ten characters with its break, so line n starts at n * 10.
  // The ranges and `coloured` rely on this.
  for (int i = 0; i < 2000; ++i) lines += QStringLiteral("line %1\n").arg(i, 4, 10, QLatin1Char('0'));
  show(lines);
  view.resize(300, 200);
  view.show();
  QTextCharFormat match;
  match.setForeground(Qt::blue);
  std::vector<std::pair<Range, QTextCharFormat>> colours;
  for (int64_t line = 0; line < 2000; ++line) colours.emplace_back(Range{line * 10, 4}, match);
  view.addTemporaryAttributes(colours);
  // The view keeps all the colours, but hands Qt just those near the screen, which keeps the list
  // of extra selections short.
  EXPECT_EQ(view.temporaryAttributes().size(), 2000);
  // Whether Qt was given the colour of the word "line" that starts `line`.
  const auto coloured = [this](int64_t line) {
    const QList<QTextEdit::ExtraSelection> given = view.extraSelections();
    return std::any_of(given.begin(), given.end(), [line](const QTextEdit::ExtraSelection& selection) {
      return selection.cursor.selectionStart() == line * 10 && selection.cursor.selectionEnd() == line * 10 + 4;
    });
  };
  EXPECT_TRUE(coloured(0));
  EXPECT_FALSE(coloured(1999));
  EXPECT_LT(view.extraSelections().size(), 100);

  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
  const int64_t top = view.cursorForPosition(QPoint(0, 0)).position() / 10;
  ASSERT_GT(top, 500);
  EXPECT_TRUE(coloured(top));
  EXPECT_FALSE(coloured(0));
  EXPECT_FALSE(coloured(top + 100));
  // No scrolling is asked for here: the taller viewport alone has to bring in the colours of the
  // lines it uncovers.
  view.resize(300, 2500);
  EXPECT_TRUE(coloured(top + 100));

  // The colours follow an edit above them.
  QTextCursor(view.document()).insertText(QStringLiteral("new\n"));
  view.setSelectedRange({0, 0});
  view.verticalScrollBar()->setValue(0);
  const QList<QTextEdit::ExtraSelection> given = view.extraSelections();
  EXPECT_TRUE(std::any_of(given.begin(), given.end(), [](const QTextEdit::ExtraSelection& selection) {
    return selection.cursor.selectionStart() == 4 && selection.cursor.selectionEnd() == 8;
  }));
}

TEST_F(QVCoreTextViewTest, ASharedUndoManagerTakesTheViewsSteps) {
  ui::UndoManager shared;
  view.setUndoManager(&shared);
  show("a\nb\n", {2, 0});
  view.moveLineUp();
  // The view's own manager is still there as its child object, and must get no step while the
  // shared one is in use.
  EXPECT_FALSE(view.findChild<ui::UndoManager*>()->canUndo());
  EXPECT_EQ(shared.undoActionName(), "Move Line Up");
  view.setUndoManager(nullptr);
}

}  // namespace
}  // namespace qv::editor
