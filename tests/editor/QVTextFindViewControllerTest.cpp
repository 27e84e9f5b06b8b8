/*
 * Runs the whole find pane against a real text view: finding, stepping, replacing, live preview,
 * the pop-ups and the menu commands. The fixture puts editor and pane side by side in one window,
 * and search() fills the text and both fields without starting a find. A find fills the pane's
 * match list; the table, the text selection, the colours and the indicator then follow that list,
 * and the tests compare these views with each other. Tests that depend on focus, visibility or
 * layout call show() first.
 */
#include "editor/find/QVTextFindViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListView>
#include <QLabel>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "../support/Screenshot.h"
#include "editor/textview/QVCoreTextView.h"
#include "editor/textview/TextFindIndicator.h"
#include "editor/find/QVFindMatchesTable.h"
#include "editor/find/QVTextFindHistory.h"
#include "platform/UserDefaults.h"
#include "ui_platform/QtString.h"

namespace qv::editor {
namespace {

// An editor beside its find pane, as the editor window's sidebar shows them.
class QVTextFindViewControllerTest : public ::testing::Test {
 protected:
  // The layout and the splitter belong to the window through their Qt parents. The editor and the
  // pane get the splitter as parent but remain members of the fixture.
  QVTextFindViewControllerTest() : history(platform::UserDefaults::inMemory()) {
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(&window);
    layout->addWidget(split);
    split->addWidget(&editor);
    split->addWidget(&pane);
    split->setSizes({420, 320});
    pane.setTextObjectToSearchIn(&editor);
    pane.setHistory(&history);
    pane.setBeep([this] { ++beeps; });
    // Tests start case-sensitive; those that need otherwise change it themselves.
    pane.setMatchCase(true);
  }

  void show() {
    window.resize(760, 420);
    window.show();
    window.activateWindow();
    // Focus moves reliably only in an active window. A failed assertion here leaves this helper,
    // not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  void search(const char16_t* text, const char16_t* find, const char16_t* replacement = u"") {
    editor.setPlainText(ui::toQString(text));
    pane.findField().setPlainText(ui::toQString(find));
    pane.replaceField().setPlainText(ui::toQString(replacement));
  }

  Range selectionInText() const { return editor.selectedRange(); }

  // The find colours on the text: each range with its colour.
  std::vector<std::pair<Range, QColor>> findColours() const {
    // Qt gives a start and an end, while Range holds a start and a length: 2 to 5 becomes {2, 3}.
    std::vector<std::pair<Range, QColor>> colours;
    for (const QTextEdit::ExtraSelection& selection : editor.temporaryAttributes()) {
      const int start = selection.cursor.selectionStart();
      colours.emplace_back(Range{start, selection.cursor.selectionEnd() - start}, selection.format.foreground().color());
    }
    return colours;
  }

  // Declared before the editor and the pane so that it is destroyed after them. They then detach
  // from their Qt parent first; the other way round, the window would delete these members as its
  // children.
  QWidget window;
  QVCoreTextView editor;
  QVTextFindHistory history;
  QVTextFindViewController pane;
  int beeps = 0;
};

TEST_F(QVTextFindViewControllerTest, FindAllListsColoursAndRecordsTheMatches) {
  show();
  search(u"a cat and a cat", u"cat");
  // Adds two more matches, four in all, in a line that begins with tabs and is long enough to show
  // how the list presents it.
  editor.append(QStringLiteral("\n\t\tThe cat sat on the mat, and every line that holds a cat shows in the list."));
  editor.setFocus();
  pane.findAllMatches();

  EXPECT_EQ(pane.matchesArray().size(), 4u);
  // Counting from 0, the second "cat" of the first line starts at 12.
  EXPECT_EQ(pane.matchesArray()[1], (Range{12, 3}));
  EXPECT_EQ(pane.matchesTableView().matches().rowCount(), 4);
  EXPECT_EQ(pane.matchesTableView().selectedRow(), 0);
  EXPECT_EQ(selectionInText(), (Range{2, 3}));
  const auto colours = findColours();  // the whole text grey, the matches blue over it
  // One range for the grey text plus one for each of the four matches. The grey comes first
  // because later selections are drawn over earlier ones.
  ASSERT_EQ(colours.size(), 5u);
  EXPECT_EQ(colours[0], std::make_pair(Range{0, editor.textLength()}, QColor(0xA8, 0xA8, 0xA8)));
  EXPECT_EQ(colours[1], std::make_pair(Range{2, 3}, QColor(0, 0, 255)));
  EXPECT_TRUE(editor.usingFindDisplayMode());
  EXPECT_EQ(history.list().size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), &pane.matchesTableView());  // several matches: the table
  QCoreApplication::processEvents();  // lays out the match count before the picture
  saveScreenshot(window, "QVTextFindViewController", QSize(760, 420));

  search(u"one cat", u"cat");
  // The table still has the focus from the first find, so it has to be given back before the
  // single-match case.
  editor.setFocus();
  pane.findAllMatches();
  EXPECT_EQ(pane.matchesArray().size(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), &editor);  // one match: the focus stays

  // Taking the focus in find display mode drops the colours.
  pane.matchesTableView().setFocus();
  // The table takes the focus first because the editor already has it, and focusing a focused
  // widget sends no event.
  editor.setFocus();
  EXPECT_TRUE(findColours().empty());
}

TEST_F(QVTextFindViewControllerTest, ALongPatternGrowsItsFieldAndTheListGivesWay) {
  show();
  // Both heights are measured before the long pattern goes in, as the base for the comparison
  // below.
  const int oneLine = pane.findField().height();
  const int listHeight = pane.matchesTableView().height();
  search(u"2026-12-27T08:40:00", u"(?<year>\\d{4})-(?<month>0[1-9]|1[0-2])-(?<day>0[1-9]|[12]\\d|3[01])"
                                  u"T(?<hour>[01]\\d|2[0-3]):(?<minute>[0-5]\\d)");
  pane.setRegularExpression(true);
  // Layout changes arrive as posted events, so the heights are stale until these have run.
  QCoreApplication::processEvents();
  EXPECT_GT(pane.findField().height(), 2 * oneLine);
  EXPECT_LT(pane.matchesTableView().height(), listHeight);
  saveScreenshot(window, "QVTextFindViewController-longpattern", QSize(760, 420));
}

TEST_F(QVTextFindViewControllerTest, AnEmptyOrBrokenSearchFindsNothing) {
  search(u"abc", u"");
  pane.findAllMatches();
  EXPECT_TRUE(pane.matchesArray().empty());

  pane.setRegularExpression(true);
  // The open parenthesis has no partner, so the pattern doesn't compile.
  pane.findField().setPlainText(QStringLiteral("(a"));
  pane.findAllMatches();
  EXPECT_TRUE(pane.matchesArray().empty());
  EXPECT_EQ(pane.matchesTableView().matches().rowCount(), 0);

  // The pattern is still broken here, so this covers the invalid case; the next call covers the
  // empty one.
  pane.replaceAll();  // with an empty find text nothing is replaced either
  pane.findField().clear();
  pane.replaceAll();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("abc"));
}

TEST_F(QVTextFindViewControllerTest, StepsThroughTheMatchesAndBeepsAtTheEnds) {
  search(u"x1 x2 x3", u"x");
  pane.findNext();  // no matches yet: finds, and shows the first
  EXPECT_EQ(pane.matchesTableView().selectedRow(), 0);
  EXPECT_EQ(beeps, 0);
  // The first row is selected, so there is nothing before it: a beep and no jump to the last
  // match.
  pane.findPrevious();
  EXPECT_EQ(beeps, 1);
  pane.findNext();
  pane.findNext();
  // Two steps from row 0 lead to row 2, where "x3" starts at 6.
  EXPECT_EQ(selectionInText(), (Range{6, 1}));
  pane.findNext();  // on the last row
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(pane.matchesTableView().selectedRow(), 2);
}

TEST_F(QVTextFindViewControllerTest, AFindAndAChosenRowShowTheFindIndicatorOverTheMatchUntilItFades) {
  show();
  search(u"a cat and a cat", u"cat");
  // Tells whether the indicator covers the caret at a text position. The caret rectangle is in
  // viewport coordinates and geometry() in those of the indicator's parent, so the test needs the
  // two to agree.
  const auto over = [this](const TextFindIndicator& indicator, int position) {
    QTextCursor at(editor.document());
    at.setPosition(position);
    return indicator.geometry().contains(editor.cursorRect(at).center());
  };
  pane.findAllMatches();
  const TextFindIndicator* indicator = editor.findIndicator();
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->isVisible());
  EXPECT_EQ(indicator->strength(), 1.0);
  EXPECT_TRUE(over(*indicator, 2));
  // Position 5 is just behind the "t", so the indicator spans the whole match from 2 to 5.
  EXPECT_TRUE(over(*indicator, 5));
  EXPECT_FALSE(over(*indicator, 12));

  pane.matchesTableView().selectRow(1);
  // The same indicator object is moved to the new match, which is why the pointer from above is
  // still good.
  EXPECT_TRUE(indicator->isVisible());
  EXPECT_TRUE(over(*indicator, 12));
  EXPECT_FALSE(over(*indicator, 2));
  EXPECT_EQ(selectionInText(), (Range{12, 3}));

  // Events keep running during the wait, which lets the fade go on. Four times the duration leaves
  // room for a slow machine.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !indicator->isVisible(); }, 4 * TextFindIndicator::durationMs));
  EXPECT_EQ(indicator->strength(), 0.0);
  EXPECT_EQ(selectionInText(), (Range{12, 3}));  // the selection stays when the indicator goes

  pane.matchesTableView().selectRow(0);
  ASSERT_TRUE(indicator->isVisible());
  // textCursor() returns a copy, but inserting through it still edits the document; here "x" takes
  // the place of the selected match.
  editor.textCursor().insertText("x");  // an edit moves the text under it: gone at once
  EXPECT_FALSE(indicator->isVisible());
}

TEST_F(QVTextFindViewControllerTest, ReplacesTheSelectedMatchThenSelectsTheNextOne) {
  search(u"Cat cat CAT", u"cat", u"dog");
  pane.setMatchCase(false);
  pane.findAllMatches();
  // Ignoring case, the matches start at 0, 4 and 8; row 1 is the lower-case one.
  pane.matchesTableView().selectRow(1);
  pane.replace();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("Cat dog CAT"));
  // The list is renewed after the replacement. "dog" is as long as "cat", so the third match stays
  // at 8 and moves up to row 1.
  EXPECT_EQ(pane.matchesArray(), (std::vector<Range>{{0, 3}, {8, 3}}));
  EXPECT_EQ(pane.matchesTableView().selectedRow(), 1);

  editor.setReadOnly(true);  // the view refuses the change
  // The match on row 1 would be next, but the text must stay as it is.
  pane.replace();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("Cat dog CAT"));
}

TEST_F(QVTextFindViewControllerTest, ReplaceAllIsOneUndoStepNamedReplaceAll) {
  search(u"a cat and a cat", u"cat", u"dog");
  pane.replaceAll();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("a dog and a dog"));
  EXPECT_EQ(editor.undoManager().undoMenuItemTitle(), QStringLiteral("Undo Replace All"));
  // Replace All records its search too, without a Find All before it.
  EXPECT_EQ(history.list().size(), 1u);
  // A single undo brings both words back, so the replacements form one group.
  editor.undoManager().undo();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("a cat and a cat"));
}

TEST_F(QVTextFindViewControllerTest, ReplaceAllListsTheMatchesOfTheNewTextAndSaysHowManyItReplaced) {
  // The label is looked up by its object name, so renaming it in the pane breaks this test here.
  const QLabel* count = pane.findChild<QLabel*>("matchCount");
  ASSERT_NE(count, nullptr);
  search(u"a cat and a cat", u"cat", u"dog");
  pane.findAllMatches();
  ASSERT_EQ(pane.matchesArray().size(), 2u);
  pane.replaceAll();
  // The list is searched again in the new text, where "cat" no longer occurs.
  EXPECT_TRUE(pane.matchesArray().empty());
  EXPECT_EQ(pane.matchesTableView().matches().rowCount(), 0);
  EXPECT_EQ(count->text(), "2 replaced");

  // A replacement that holds the find text leaves matches, at their new places.
  search(u"cat cat cat", u"cat", u"a cat");
  pane.replaceAll();
  // The new text is "a cat a cat a cat", with a match every six characters from 2. Inserted text
  // isn't replaced again, or the count would pass 3.
  EXPECT_EQ(pane.matchesArray(), (std::vector<Range>{{2, 3}, {8, 3}, {14, 3}}));
  EXPECT_EQ(pane.matchesTableView().matches().rowCount(), 3);
  EXPECT_EQ(count->text(), "3 replaced, 3 matches");
}

TEST_F(QVTextFindViewControllerTest, PreviewsTheCapturesOfTheSelectedRegexMatch) {
  search(u"a b", u"(a)|(b)", u"$2");
  // Tag 101 turns the regular expression on.
  pane.changeFindType(101);
  pane.findAllMatches();
  pane.matchesTableView().selectRow(1);
  // The second match is "b", found by the right-hand branch. Group 1 took no part and is left out,
  // so the list jumps from 0, the whole match, to 2.
  EXPECT_EQ(pane.selectedCaptureStringList(), (std::vector<QVCaptureString>{{0, u"b"}, {2, u"b"}}));
  EXPECT_EQ(pane.selectedReplacementText(), u"b");

  pane.showCaptureList();
  EXPECT_TRUE(pane.captureListController().isVisible());
  saveScreenshot(pane.captureListController(), "QVTextFindCaptureList", QSize(280, 220));
  // The same call closes the list when it is open.
  pane.showCaptureList();
  EXPECT_FALSE(pane.captureListController().isVisible());
}

TEST_F(QVTextFindViewControllerTest, TheTypePopUpFollowsTheSettings) {
  QComboBox& popUp = pane.typePopUp();
  popUp.setCurrentIndex(popUp.findData(2));
  // Qt sends activated() for a user's choice and not for setCurrentIndex(), so the test sends it
  // itself.
  emit popUp.activated(popUp.currentIndex());
  // Tag 2 stands for granularity 3.
  EXPECT_EQ(pane.options().granularity, 3);
  EXPECT_FALSE(pane.options().regularExpression);
  EXPECT_EQ(pane.optionsButton().text(), QStringLiteral("Options: Ends With"));

  pane.setRegularExpression(true);
  // The other direction: changing the setting moves the pop-up to the matching tag.
  EXPECT_EQ(popUp.currentData().toInt(), 101);
  pane.setMatchLines(true);
  pane.setAllowComments(true);
  EXPECT_EQ(pane.optionsButton().text(), QStringLiteral("Options: m,x"));
}

TEST_F(QVTextFindViewControllerTest, ALiveFindFollowsTypingWithoutTouchingTheHistory) {
  editor.setPlainText(QStringLiteral("alpha beta alpine"));
  pane.setLivePreview(true);
  // With the live preview on, changing the field is enough to start a find; no command is given.
  pane.findField().setPlainText(QStringLiteral("al"));
  EXPECT_EQ(pane.matchesArray().size(), 2u);
  pane.findField().setPlainText(QStringLiteral("alp"));
  EXPECT_EQ(pane.matchesArray().size(), 2u);
  pane.findField().setPlainText(QStringLiteral("alph"));
  // "alph" no longer fits "alpine", so the list shrinks from two matches to one.
  EXPECT_EQ(pane.matchesArray().size(), 1u);
  EXPECT_TRUE(history.list().empty());

  pane.setLivePreview(false);
  EXPECT_TRUE(findColours().empty());
}

TEST_F(QVTextFindViewControllerTest, ARunawayPatternEndsTheFind) {
  // Thirty times "a" and no "b": the nested repeats can split the run in exponentially many ways
  // before the match fails. No match is the right answer in any case, so what counts is that the
  // call returns.
  editor.setPlainText(QString(30, QChar(u'a')));
  pane.setRegularExpression(true);
  pane.findField().setPlainText(QStringLiteral("(a+)+b"));
  pane.findAllMatches();  // returns instead of hanging
  EXPECT_TRUE(pane.matchesArray().empty());
}

TEST_F(QVTextFindViewControllerTest, AppliesARecentSearch) {
  QVTextFindParams params;
  params.type = QVTextFindParams::RegexType;
  // Differs from the fixture's setting, so the check below shows that the value came from the
  // record.
  params.matchCase = false;
  params.dotMatchesAll = true;
  params.findValue = u"c.t";
  params.replaceValue = u"dog";
  history.addFindHistoryItem(params);

  pane.showSearchesList();
  QVTextFindSearchesController& searches = pane.searchController();
  // The newest search is selected when the list opens, so it can be applied without a click.
  EXPECT_EQ(searches.tableView().currentIndex().row(), 0);
  searches.applySearchParams();

  EXPECT_FALSE(searches.isVisible());
  EXPECT_TRUE(pane.options().regularExpression);
  EXPECT_FALSE(pane.options().matchCase);
  EXPECT_TRUE(pane.options().dotMatchesAll);
  EXPECT_EQ(pane.findField().toPlainText(), QStringLiteral("c.t"));
  EXPECT_EQ(pane.replaceField().toPlainText(), QStringLiteral("dog"));
}

TEST_F(QVTextFindViewControllerTest, TheInsertPopoverWorksOnTheReplaceFieldWhenItHasTheFocus) {
  show();
  // Taken before the popover opens, because the popover tints the field it works on.
  const QColor background = pane.replaceField().palette().color(QPalette::Base);
  // The field that has the focus when the popover opens becomes its target, so this must come
  // first.
  pane.replaceField().setFocus();
  pane.insertSpecialTextChars();
  EXPECT_TRUE(pane.insertTextController().isVisible());
  EXPECT_EQ(pane.findFieldType(), 1);
  EXPECT_EQ(pane.currentFieldEditor(), &pane.replaceField());
  EXPECT_EQ(pane.replaceField().palette().color(QPalette::Base), QVTextFindInsertController::focusedFieldBackgroundColor());
  pane.insertTextController().hide();
  // Closing the popover gives the field its old colour back.
  EXPECT_EQ(pane.replaceField().palette().color(QPalette::Base), background);
}

TEST_F(QVTextFindViewControllerTest, TakesTheCommandsOfTheFindMenu) {
  search(u"x x", u"x");
  ui::ActionResponder::State state;
  EXPECT_TRUE(pane.validateCommand(QStringLiteral("findNext"), state));
  EXPECT_FALSE(pane.validateCommand(QStringLiteral("copy"), state));
  // As with the menu, the first findNext does the search itself, and both matches are listed.
  pane.performCommand(QStringLiteral("findNext"));
  EXPECT_EQ(pane.matchesArray().size(), 2u);

  pane.performCommand(QStringLiteral("toggleLivePreview"));
  EXPECT_TRUE(pane.validateCommand(QStringLiteral("toggleLivePreview"), state));
  // Validation also reports whether the live preview is on, through the state's check mark.
  EXPECT_EQ(state.checked, true);
}

}  // namespace
}  // namespace qv::editor
