/*
 * Tests the text view's cleaning, undo, conversions, preference colours and lookup of the current
 * editor view. The cleaning tests put text and ranges in place with show, run a cleaner token
 * through applyCleaner, then compare text, selection and undo state, which have to agree with each
 * other. They depend on the engine that the fixture starts before each test. The window tests use
 * FakeEditWindow as the editor window and activate windows in a chosen order, because
 * currentEditorTextView answers according to which windows are key, main or were last in front.
 * The last test saves one screenshot of a rich view and one of a plain view.
 */
#include "editor/textview/QVTextView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include "client/QVClient.h"
#include "editor/window/EditWindowPort.h"
#include "editor/textview/ParagraphRulerView.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "ui_platform/FontConversion.h"
#include "ui_platform/QtString.h"

namespace qv::editor {
namespace {

// In these tests the cleaner shortens each run of spaces to one, so "a  b" becomes "a b".
const String removeExtraSpaces = u"#REMOVE_EXTRA_SPACES";

// An editor window as far as the views ask of it.
class FakeEditWindow : public QWidget, public EditWindowPort {
 public:
  FakeEditWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window owns the view as its Qt parent, so the raw pointer is valid for as long as the
    // window lives.
    view = new QVTextView(this);
    layout->addWidget(view);
  }
  QVTextView* mainTextView() const override { return view; }
  // Records the request instead of showing anything, so a test can compare the panels asked for.
  void showSidebarPanel(int panel) override { shownPanels.push_back(panel); }

  QVTextView* view;
  std::vector<int> shownPanels;
};

class QVTextViewTest : public ::testing::Test {
 protected:
  void SetUp() override { services_.startBuiltinEngine(); }
  // TearDown runs before the fixture's members are destroyed, so the shared client is dropped
  // while services_ still exists.
  void TearDown() override { QVClient::setShared(nullptr); }

  // Ranges are a start and a length within the new text, which is why the text is set first.
  void show(const QString& text, std::vector<Range> selection) {
    view.setPlainText(text);
    view.setSelectedRanges(std::move(selection));
  }
  QString text() const { return view.toPlainText(); }
  // Asks the view to validate "undo" the way a menu would, and reads the title it fills in. The
  // result is empty when the view sets no title.
  QString undoTitle() {
    ui::ActionResponder::State state;
    view.validateCommand("undo", state);
    return state.title.value_or(QString());
  }

  // Declared before view, so it is destroyed after it and the view never outlives the services.
  test::ScopedServices services_;
  QVTextView view;
};

TEST_F(QVTextViewTest, AnInsertionPointCleansTheWholeTextAsOneNamedStep) {
  show("a  b", {{1, 0}});
  view.applyCleaner(removeExtraSpaces);
  EXPECT_EQ(text(), "a b");
  // The insertion point is replaced by a selection over the whole cleaned text, now 3 characters
  // long.
  EXPECT_EQ(view.selectedRanges(), (std::vector<Range>{{0, 3}}));
  const QString name = ui::toQString(QVClient::shared()->nameFor(removeExtraSpaces));
  EXPECT_NE(name, ui::toQString(removeExtraSpaces));  // the display name, not the token
  EXPECT_EQ(undoTitle(), "Undo " + name);
  view.undoManager().undo();
  EXPECT_EQ(text(), "a  b");
}

TEST_F(QVTextViewTest, TypingAfterACleanIsAStepOfItsOwnAndTheDocumentStaysEdited) {
  show("a  b", {{0, 0}});
  view.document()->setModified(false);  // as a document is after a save
  view.applyCleaner(removeExtraSpaces);
  EXPECT_TRUE(view.document()->isModified());
  // Position 3 is the end of "a b", so the typed letters follow the cleaned text directly.
  view.setSelectedRange({3, 0});
  QTest::keyClicks(&view, "cd");
  EXPECT_EQ(text(), "a bcd");
  EXPECT_TRUE(view.document()->isModified());
  // The first undo takes back both letters, the second the cleaning. If typing were merged into
  // the cleaning step, the first undo would already give "a  b".
  view.undoManager().undo();
  EXPECT_EQ(text(), "a b");
  view.undoManager().undo();
  EXPECT_EQ(text(), "a  b");
}

TEST_F(QVTextViewTest, WithoutAllowingNoSelectionAnInsertionPointCleansNothing) {
  // With this preference off an empty selection means that there is nothing to clean, not that the
  // whole text is meant. Caret and undo stack have to stay as they were.
  QVPreferences::setBool(false, QVPrefKey::AppAllowNoSelection);
  show("a  b", {{1, 0}});
  view.applyCleaner(removeExtraSpaces);
  EXPECT_EQ(text(), "a  b");
  EXPECT_EQ(view.selectedRanges(), (std::vector<Range>{{1, 0}}));
  EXPECT_FALSE(view.undoManager().canUndo());
}

TEST_F(QVTextViewTest, ASelectionAfterwardsCoversExactlyTheCleanedText) {
  // The range covers positions 3 to 7, "a   b". It shrinks from 5 to 3 characters, and the double
  // spaces on either side of it stay.
  show("x  a   b  y", {{3, 5}});
  view.applyCleaner(removeExtraSpaces);
  EXPECT_EQ(text(), "x  a b  y");
  EXPECT_EQ(view.selectedRanges(), (std::vector<Range>{{3, 3}}));
}

TEST_F(QVTextViewTest, SeveralRangesAreCleanedEachByItselfAndTheLaterOnesMoveWithTheChanges) {
  show("a  b, c  d, e  f", {{0, 4}, {12, 4}});
  view.applyCleaner(removeExtraSpaces);
  EXPECT_EQ(text(), "a b, c  d, e f");
  // Cleaning the first range removes one character, so the second moves from 12 to 11. The
  // unselected "c  d" between them keeps both spaces.
  EXPECT_EQ(view.selectedRanges(), (std::vector<Range>{{0, 3}, {11, 3}}));
  // All ranges share one undo step, so a single undo restores the entire text.
  EXPECT_EQ(view.undoManager().stack().count(), 1);
  view.undoManager().undo();
  EXPECT_EQ(text(), "a  b, c  d, e  f");
}

TEST_F(QVTextViewTest, AnUnknownTokenStillMakesAStepNamedByTheToken) {
  show("a  b", {{0, 4}});
  view.applyCleaner(String(u"#NOPE"));
  EXPECT_EQ(text(), "a  b");
  // With no display name to be found, the step is titled with the token itself. A step is recorded
  // although the text did not change.
  EXPECT_EQ(undoTitle(), "Undo #NOPE");
}

TEST_F(QVTextViewTest, ARefusedChangeKeepsTextAndSelectionAndLeavesNoStep) {
  // Each pass has exactly one reason to refuse: first the view is read-only while the filter
  // agrees, then the view is editable while the filter says no.
  for (bool readOnly : {true, false}) {
    show("a  b  c", {{0, 4}});
    view.setReadOnly(readOnly);
    view.setChangeFilter([&](const auto&, const auto&) { return readOnly; });  // one way or the other
    view.applyCleaner(removeExtraSpaces);
    EXPECT_EQ(text(), "a  b  c");
    EXPECT_EQ(view.selectedRanges(), (std::vector<Range>{{0, 4}}));
    EXPECT_FALSE(view.undoManager().canUndo());
    view.setReadOnly(false);
    // The filter holds a reference to the loop variable, so it has to be removed before the pass
    // ends.
    view.setChangeFilter({});
  }
}

TEST_F(QVTextViewTest, AnEmptyDocumentCleansNothing) {
  int changes = 0;
  QObject::connect(&view, &QVCoreTextView::didChangeText, [&] { ++changes; });
  view.applyCleaner(removeExtraSpaces);
  EXPECT_EQ(text(), "");
  // The change signal is still sent once for an empty document, though no undo step is made.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(view.undoManager().canUndo());
}

TEST_F(QVTextViewTest, APlainViewTakesTheCleanedCharactersAndARichViewTheirAttributesToo) {
  for (bool rich : {false, true}) {
    view.setRichText(rich);
    show("a  b", {{0, 4}});
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor all(view.document());
    all.select(QTextCursor::Document);
    // Makes the whole text bold, so that bold is what the cleaned result either keeps or loses.
    all.mergeCharFormat(bold);
    view.applyCleaner(String(u"#MAKE_PLAIN_TEXT"));
    QTextCursor probe(view.document());
    // A cursor reports the format of the character before it, so position 1 reads the "a". The
    // plain view keeps bold because it takes over only characters; the rich view takes the
    // result's attributes and loses it.
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight() == QFont::Bold, !rich) << rich;
  }
}

TEST_F(QVTextViewTest, ConversionsTakeThePreferences) {
  QVPreferences::setBool(true, QVPrefKey::TextEditorShowRuler);
  view.setRichText(false);
  view.convertToRichText();
  EXPECT_TRUE(view.isRulerVisible());
  // The ruler preference is read when converting, so the view goes back to plain text and converts
  // once more to pick up the new value.
  QVPreferences::setBool(false, QVPrefKey::TextEditorShowRuler);
  view.convertToPlainText();
  view.convertToRichText();
  EXPECT_FALSE(view.isRulerVisible());

  view.convertToPlainText();
  const QFont plain = ui::toQFont(QVPreferences::defaultPlainFont());
  // Both fonts are checked: the document's default and the format that newly typed text will get.
  EXPECT_EQ(view.document()->defaultFont().family(), plain.family());
  EXPECT_EQ(view.currentCharFormat().font().family(), plain.family());
}

TEST_F(QVTextViewTest, ColoursComeFromThePreferences) {
  QVPreferences::setColor(Color::rgb(0, 0, 1, 1, ColorSpace::CalibratedRGB), QVPrefKey::TextEditorCurrentLineColor2);
  // The view takes up the changed colour on this call; the band is then its first extra selection.
  view.resetCurrentLineOptions();
  const QColor band = view.extraSelections().front().format.background().color();
  EXPECT_NEAR(band.blueF(), 1, 1e-3);
  EXPECT_NEAR(band.redF(), 0, 1e-3);

  QVPreferences::setBool(true, QVPrefKey::TextEditorInvisiblesColor);  // no colour string
  // A stored value that is not a colour counts as no colour at all.
  EXPECT_FALSE(view.invisiblesColor().has_value());
  QVPreferences::setColor(Color::rgb(1, 0, 0, 1, ColorSpace::CalibratedRGB), QVPrefKey::TextEditorInvisiblesColor);
  EXPECT_EQ(view.invisiblesColor(), QColor::fromRgbF(1, 0, 0, 1));
}

TEST(QVTextViewWindows, TheFindActionOpensTheSidebarsFindPanelOnlyInAnEditorWindow) {
  FakeEditWindow editor;
  editor.view->performTextFinderAction(2);
  editor.view->performTextFinderAction(1);
  // Only action 1 opens a panel. The 2 here is the number of the panel, not the action of the
  // first call.
  EXPECT_EQ(editor.shownPanels, std::vector<int>{2});

  QWidget other;
  auto* view = new QVTextView(&other);
  view->performTextFinderAction(1);  // nothing to show and nothing breaks
}

TEST(QVTextViewWindows, TheCurrentEditorTextViewIsThatOfTheMainWindow) {
  ui::WindowTracker windows;
  EXPECT_EQ(currentEditorTextView(windows), nullptr);

  FakeEditWindow editor;
  editor.show();
  QApplication::setActiveWindow(&editor);
  EXPECT_EQ(currentEditorTextView(windows), editor.view);

  QDialog palette;  // a panel becomes the key window, the editor stays the main one
  palette.show();
  QApplication::setActiveWindow(&palette);
  // The dialog takes the key role but not the main one, and the lookup falls back to the main
  // window's view.
  EXPECT_EQ(windows.keyWindow(), &palette);
  EXPECT_EQ(currentEditorTextView(windows), editor.view);

  QWidget plain;
  auto* focused = new QVTextView(&plain);
  plain.show();
  QApplication::setActiveWindow(&plain);
  focused->setFocus();
  // A focused text view in the active window wins, even though that window is not an editor
  // window.
  EXPECT_EQ(currentEditorTextView(windows), focused);

  plain.hide();
  editor.hide();
  // Hidden windows do not count, so with both closed there is no current view.
  EXPECT_EQ(currentEditorTextView(windows), nullptr);
}

TEST(QVTextViewWindows, BehindAnotherMainWindowTheCurrentEditorTextViewIsThatOfTheFrontmostEditor) {
  ui::WindowTracker windows;
  FakeEditWindow older;
  FakeEditWindow newer;
  QWidget library;  // a main window that is not an editor window, as the library window is
  // Activation order decides the result: older first, then newer, and the library window on top.
  for (QWidget* window : std::initializer_list<QWidget*>{&older, &newer, &library}) {
    window->show();
    QApplication::setActiveWindow(window);
  }
  EXPECT_EQ(windows.mainWindow(), &library);
  EXPECT_EQ(currentEditorTextView(windows), newer.view);

  // Activating the older editor again moves it ahead of the newer one, although it was created
  // first.
  QApplication::setActiveWindow(&older);
  QApplication::setActiveWindow(&library);
  EXPECT_EQ(currentEditorTextView(windows), older.view);

  // A hidden editor is passed over and the next most recent one is found, until none is left.
  older.hide();
  EXPECT_EQ(currentEditorTextView(windows), newer.view);
  newer.hide();
  EXPECT_EQ(currentEditorTextView(windows), nullptr);
}

TEST(QVTextViewScreenshots, RichAndPlain) {
  test::ScopedServices services;
  // Settings kept in memory stop the user's own preferences from changing the picture.
  services->standardDefaults = platform::UserDefaults::inMemory();
  for (bool rich : {true, false}) {
    QWidget window;
    window.setWindowTitle(rich ? "Untitled.rtf" : "Untitled.txt");
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QVTextView(&window);
    layout->addWidget(view);
    view->setRichText(rich);
    if (rich) {
      QTextCursor cursor(view->document());
      QTextBlockFormat tabbed;
      // The stops place the columns of the list: text after the bullet at 36, the owner at 288 and
      // the date at 378.
      tabbed.setTabPositions({QTextOption::Tab(36, QTextOption::LeftTab), QTextOption::Tab(288, QTextOption::LeftTab),
                              QTextOption::Tab(378, QTextOption::LeftTab)});
      QTextCharFormat title;
      title.setFontPointSize(16);
      title.setFontWeight(QFont::Bold);
      cursor.insertText("Meeting notes\n", title);
      // The title ended with a line break, so the cursor is already in the next paragraph. The
      // title keeps its own format, and the paragraphs inserted from here on inherit the tab
      // stops.
      cursor.setBlockFormat(tabbed);
      QTextCharFormat body;
      body.setFontPointSize(12);
      cursor.insertText("•\tAgenda\tOwner\tDue\n•\tCleaning the quarterly report\tAnna\tFriday\n", body);
      QTextCharFormat link = body;
      link.setForeground(QColor(0x1a, 0x5f, 0xb4));
      link.setFontUnderline(true);
      cursor.insertText("•\tSee the shared folder", link);
      view->setRulerVisible(true);
      // Position 28 lies just after "Owner": 14 characters of title with its break, then 14 more.
      // The caret is thus in a paragraph that has the tab stops.
      view->setSelectedRange({28, 0});
    } else {
      view->setPlainText("#!/bin/sh\n# Clean the exported logs before they are archived.\n\nfor f in *.log; do\n  quorvane clean -c \"#REMOVE_EXTRA_SPACES\" < \"$f\" > \"clean/$f\"\ndone\n");
      view->convertToPlainText();
      view->setShowLineNumbers(true);
      // Puts the caret on the second line, before its full stop: 10 characters for the first line
      // with its break, then 50.
      view->setSelectedRange({60, 0});
    }
    window.show();
    view->setFocus();
    EXPECT_TRUE(saveScreenshot(window, rich ? "QVTextView-rich" : "QVTextView-plain", QSize(640, 400)));
  }
}

}  // namespace
}  // namespace qv::editor
