// The content of every editor window: preferences applied to the view, the status bar's switches,
// the word count, the View menu's states and the sidebar.
#include "editor/window/QVTextContentViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "client/ClientTestSupport.h"
#include "editor/textview/QVTextView.h"
#include "editor/sidebar/CleanerListSidebarPanel.h"
#include "editor/find/QVTextFindViewController.h"
#include "editor/sidebar/QVSidebarIconListViewController.h"
#include "editor/sidebar/QVSidebarViewController.h"
#include "editor/window/QVTextContentStatusView.h"
#include "editor/window/TextInspectorBar.h"
#include "helpers/QVPreferences.h"
#include "platform/SpellChecker.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "ui_platform/SPColorWell.h"
#include "ui_platform/FontConversion.h"

namespace qv::editor {
namespace {

// Each test gets its own preferences store in memory and a client filled with the sample data, so
// a preference written by one test reaches neither the next test nor the user's settings. Contents
// are made inside the tests and not here, because a test first writes the preferences that make()
// is to pick up.
class Content : public testing::Test {
 protected:
  Content() {
    services->standardDefaults = platform::UserDefaults::inMemory();
    client.update(test::sampleSharedData());
  }

  // The kind of text is set before ensureViewLoaded(), so the view is already built for it. The
  // caller owns the result, and a reference taken to its view or bars is good only while that
  // pointer lives.
  std::unique_ptr<QVTextContentViewController> make(bool rich) {
    auto content = std::make_unique<QVTextContentViewController>(client);
    content->setInitialRichTextState(rich);
    content->ensureViewLoaded();
    return content;
  }

  // Declared before the client: members are built in this order and destroyed in reverse, so the
  // services outlast the client.
  test::ScopedServices services;
  QVClient client;
};

TEST_F(Content, AppliesTheDisplayPreferencesAndTheDefaultFontOfItsKindOfText) {
  // Written before make(), since the view takes its display settings over while it is set up. A
  // later change reaches an existing view in these tests through another call of
  // setupInitialTextViewSharedState().
  QVPreferences::setBool(false, u"TextEditorShowInvisibles");
  QVPreferences::setBool(false, u"TextEditorShowCurrentLine");
  const auto plain = make(false);
  QVTextView& view = *plain->textView();
  EXPECT_EQ(view.objectName(), "MainTextView");
  EXPECT_FALSE(view.isRichText());
  EXPECT_FALSE(view.showInvisibles());
  EXPECT_FALSE(view.highlightCurrentLine());
  // Compares just the font family, so a difference in size would not fail here.
  EXPECT_EQ(view.currentCharFormat().font().family(), ui::toQFont(QVPreferences::defaultPlainFont()).family());
  EXPECT_EQ(view.selectedRange(), (Range{0, 0}));

  const auto rich = make(true);
  EXPECT_TRUE(rich->textView()->isRichText());
  EXPECT_TRUE(rich->textView()->isRulerVisible());
  EXPECT_EQ(rich->textView()->currentCharFormat().font().family(),
            ui::toQFont(QVPreferences::defaultRichFont()).family());

  // A rich text that already holds text keeps its fonts.
  QFont own("DejaVu Serif", 30);
  // The rich view is still empty, so this selects nothing, and "styled" goes in as its whole text
  // at 30 points. The second setup then meets a view with text and must not put the default font
  // over it.
  rich->textView()->selectAll();
  QTextCharFormat format;
  format.setFont(own);
  rich->textView()->textCursor().insertText("styled", format);
  rich->setupInitialTextViewSharedState(true);
  QTextCursor at(rich->textView()->document());
  // charFormat() describes the character before the cursor, so position 3 reads the "y" of
  // "styled".
  at.setPosition(3);
  EXPECT_EQ(at.charFormat().font().pointSize(), 30);
}

// Both contents read the same preferences, so the difference in the typed quote comes from the
// kind of text alone. A quote typed at the very start is an opening one, U+201C.
TEST_F(Content, SmartQuotesOnlyInRichTextWhenSubstitutionsAreForRichTextOnly) {
  QVPreferences::setBool(true, u"TextEditorSmartQuotes");
  QVPreferences::setBool(true, u"TextEditorSubstitutionsInRichTextOnly");
  const auto plain = make(false);
  const auto rich = make(true);
  QTest::keyClicks(plain->textView(), "\"");
  QTest::keyClicks(rich->textView(), "\"");
  EXPECT_EQ(plain->textView()->toPlainText(), "\"");
  EXPECT_EQ(rich->textView()->toPlainText(), "\u201C");
  EXPECT_FALSE(plain->textChecking().automaticQuoteSubstitution);
  EXPECT_TRUE(rich->textChecking().automaticQuoteSubstitution);

  QVPreferences::setBool(false, u"TextEditorSubstitutionsInRichTextOnly");
  // The new preference acts on the existing view once the setup runs again. It changes what is
  // typed from then on, not what is there: the first straight quote stays, and the quote after the
  // space becomes a curly one.
  plain->setupInitialTextViewSharedState(false);
  QTest::keyClicks(plain->textView(), " \"");
  EXPECT_EQ(plain->textView()->toPlainText(), "\" \u201C");
}

TEST_F(Content, CorrectionSmartCopyPasteAndLinkAndDataDetectionActAsThePreferencesSay) {
  // The checker is shared by the whole process and reads its words from the test fixtures, so the
  // result does not depend on the dictionaries installed on the machine.
  platform::SpellChecker::installShared(std::make_shared<platform::SpellChecker>(QV_FIXTURE_DIR "/hunspell", "test"));
  QVPreferences::setBool(true, u"TextEditorCorrectSpellingAutomatically");
  // The content below is plain text, so the limit to rich text is lifted first.
  QVPreferences::setBool(false, u"TextEditorSubstitutionsInRichTextOnly");
  QVPreferences::setBool(true, u"TextEditorSmartCopyPaste");
  QVPreferences::setBool(true, u"TextEditorSmartLinks");
  QVPreferences::setBool(false, u"TextEditorDataDetectors");
  const auto content = make(false);
  QVTextView& view = *content->textView();
  EXPECT_TRUE(view.smartInsertDelete());
  // The space ends the word, and the correction has to be in the text once it is typed: "teh "
  // reads "the ".
  QTest::keyClicks(&view, "teh ");
  EXPECT_EQ(view.toPlainText(), "the ");
  view.resize(400, 200);
  // The text holds one link and one date. With links on and data detection off, a single mark on
  // the address is expected; the swapped preferences further down must leave a single mark on the
  // date instead.
  view.setPlainText("www.example.com 2024-03-07");
  QCoreApplication::processEvents();
  // Has to be an ASSERT: front() on an empty list is undefined, so the test must stop here if
  // nothing was detected.
  ASSERT_EQ(view.detectionMarks().size(), 1);
  EXPECT_EQ(view.detectionMarks().front().cursor.selectedText(), "www.example.com");

  QVPreferences::setBool(false, u"TextEditorSmartCopyPaste");
  QVPreferences::setBool(false, u"TextEditorSmartLinks");
  QVPreferences::setBool(true, u"TextEditorDataDetectors");
  // No events are processed after this call, so the marks must already match the new preferences
  // when it returns.
  content->setupInitialTextViewSharedState(false);
  EXPECT_FALSE(view.smartInsertDelete());
  ASSERT_EQ(view.detectionMarks().size(), 1);
  EXPECT_EQ(view.detectionMarks().front().cursor.selectedText(), "2024-03-07");
  // Takes the fixture's checker out again, as it would otherwise stay in use for the tests that
  // run later in this process.
  platform::SpellChecker::installShared(nullptr);
}

// A setting of the view can change in three ways: by a click on its switch, by a command and by a
// direct call of the setter. After each of them the view and the switch in the status bar must
// agree.
TEST_F(Content, TheStatusBarSwitchesAndTheViewMenuFollowTheView) {
  const auto content = make(false);
  QVTextContentStatusView& status = *content->statusView();
  QVTextView& view = *content->textView();
  // The starting value is read and not assumed, so the checks below hold whichever way wrapping is
  // set by default.
  const bool wrapping = view.wrapTextLines();
  EXPECT_EQ(status.wrapTextButton().isChecked(), wrapping);

  status.wrapTextButton().click();
  EXPECT_EQ(view.wrapTextLines(), !wrapping);
  EXPECT_EQ(status.wrapTextButton().isChecked(), !wrapping);
  content->performCommand("toggleLineNumbers");
  EXPECT_TRUE(view.showLineNumbers());
  EXPECT_TRUE(status.showLineNumbersButton().isChecked());
  view.setShowInvisibles(!view.showInvisibles());  // changed elsewhere: the switch follows
  EXPECT_EQ(status.showInvisiblesButton().isChecked(), view.showInvisibles());

  ui::ActionResponder::State state;
  ASSERT_TRUE(content->validateCommand("toggleLineNumbers", state));
  EXPECT_EQ(state.checked, true);
  // A false return means that the content does not take this command at all. That differs from
  // taking it and reporting it as disabled, which returns true with state.enabled false.
  EXPECT_FALSE(content->validateCommand("paste", state));
  // Cleared so that the check mark reported for the line numbers cannot pass for an answer about
  // the zoom.
  state = {};
  ASSERT_TRUE(content->validateCommand("changeZoomFactor", state));
  EXPECT_TRUE(state.enabled);
  EXPECT_FALSE(state.checked);
}

// The router looks for a responder starting from the keyboard focus. The focus is first on a
// button in the sidebar, which has no text of its own, so the commands must reach the main text;
// then it is in the find field, which must keep them.
TEST_F(Content, TheEditMenuActsOnTheTextWhereverTheFocusIsInTheSidebarAndOnAFieldThatHasIt) {
  const auto content = make(false);
  content->resize(900, 500);
  content->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(content.get()));
  QVTextView& view = *content->textView();
  view.setPlainText("one two one");
  // The accessor returns a more general type, and static_cast does not check the real one, so this
  // relies on the find pane being a QVTextFindViewController.
  auto& find = static_cast<QVTextFindViewController&>(*content->sidebarViewController()->textFindViewController());
  content->sidebarViewController()->showSidebarPanel(QVSidebarViewController::findTab);
  find.findField().setPlainText("one");
  find.replaceField().setPlainText("1");
  auto* replaceAll = find.findChild<QPushButton*>("replaceAllButton");
  ASSERT_NE(replaceAll, nullptr);
  // The focus is set explicitly because click() does not move it, and the router's answers below
  // depend on where it is.
  replaceAll->setFocus();
  replaceAll->click();
  ASSERT_EQ(view.toPlainText(), "1 two 1");

  ui::ActionRouter router(nullptr);
  ui::ActionResponder::State state;
  ASSERT_NE(router.responderFor("undo", state), nullptr);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.title, "Undo Replace All");
  ASSERT_NE(router.responderFor("selectAll", state), nullptr);
  EXPECT_TRUE(state.enabled);
  router.perform("selectAll");
  // "1 two 1" has 7 characters, so this is the whole text.
  EXPECT_EQ(view.selectedRange(), (Range{0, 7}));
  // A single undo brings both occurrences back, so Replace All has to be one step in the text's
  // undo history.
  router.perform("undo");
  EXPECT_EQ(view.toPlainText(), "one two one");

  // In the find field the commands are the field's.
  find.findField().setFocus();
  // Kept so that the next check can tell that Select All in the field left the selection of the
  // main text alone.
  const Range textSelection = view.selectedRange();
  router.perform("selectAll");
  EXPECT_TRUE(find.findField().textCursor().hasSelection());
  EXPECT_EQ(view.selectedRange(), textSelection);
  ASSERT_NE(router.responderFor("undo", state), nullptr);
  EXPECT_FALSE(state.title);  // the menu's own "Undo"
}

// Escape out of an opened menu leaves the window's menu bar with the keyboard; the Edit menu still
// acts on the text, as it did for the sidebar's control that had the focus before.
TEST_F(Content, TheEditMenuActsOnTheTextWhileTheMenuBarHoldsTheKeyboard) {
  // Made before the window, so it is there while the focus passes from the sidebar's button to the
  // menu bar.
  ui::ActionRouter router(nullptr);
  QMainWindow window;
  // setCentralWidget() makes the window the owner. The unique_ptr has to let go of the content, or
  // it would be deleted twice.
  QVTextContentViewController* content = make(false).release();
  window.setCentralWidget(content);
  window.menuBar()->addMenu(QStringLiteral("Edit"));
  window.menuBar()->setFocusPolicy(Qt::StrongFocus);
  window.resize(900, 500);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  content->textView()->setPlainText("one two");
  // The find pane is shown before its button gets the focus, because a widget in a hidden pane
  // would not become the focus widget.
  content->sidebarViewController()->showSidebarPanel(QVSidebarViewController::findTab);
  auto* sidebarControl = content->findChild<QPushButton*>("replaceAllButton");
  ASSERT_NE(sidebarControl, nullptr);
  sidebarControl->setFocus();
  // This check and the one after the next call pin down the order the test is about: the sidebar's
  // button had the focus, then the menu bar took it. Without them the last checks could pass for
  // another reason.
  ASSERT_EQ(QApplication::focusWidget(), sidebarControl);
  window.menuBar()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), window.menuBar());

  ui::ActionResponder::State state;
  ASSERT_NE(router.responderFor("selectAll", state), nullptr);
  EXPECT_TRUE(state.enabled);
  router.perform("selectAll");
  EXPECT_EQ(content->textView()->selectedRange(), (Range{0, 7}));
}

// Nothing here calls setFocus(), so the focus is the one the content chooses when it is shown. The
// rich case matters most, since the inspector bar with its boxes and buttons is visible there.
TEST_F(Content, AShownEditorHasTheKeyboardInItsTextNotInTheInspectorBar) {
  for (bool rich : {false, true}) {
    const auto content = make(rich);
    content->resize(900, 500);
    content->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(content.get()));
    EXPECT_EQ(QApplication::focusWidget(), content->textView()) << "rich " << rich;
  }
}

TEST_F(Content, UseDarkBackgroundIsOnlyOfferedInADarkAppearance) {
  const auto content = make(false);
  // The palette belongs to the whole application, so it is kept here and put back at the end for
  // the tests that follow.
  const QPalette before = QApplication::palette();
  // QPalette derives its other colours from the one given: 236 makes a light appearance, and 40 to
  // 44 further down a dark one. The command is known in both, so validateCommand() returns true in
  // the light one too and just reports it as disabled.
  QApplication::setPalette(QPalette(QColor(236, 236, 236)));
  ui::ActionResponder::State state;
  ASSERT_TRUE(content->validateCommand("toggleUseDarkBackground", state));
  EXPECT_FALSE(state.enabled);

  QApplication::setPalette(QPalette(QColor(40, 40, 44)));
  // A fresh state, so that nothing left from the light appearance can decide the checks for the
  // dark one.
  state = {};
  content->validateCommand("toggleUseDarkBackground", state);
  EXPECT_TRUE(state.enabled);
  EXPECT_EQ(state.checked, false);
  QApplication::setPalette(before);
}

TEST_F(Content, TurningTheWordCountOffEmptiesTheCountAtOnceAndOnCountsAgain) {
  const auto content = make(false);
  content->textView()->setPlainText("one two three");
  // The count is off in a fresh preferences store, so the first toggle turns it on.
  content->toggleWordCount();
  EXPECT_TRUE(content->statusView()->showStatsButton().isChecked());
  // The count may arrive after the toggle has returned, so the label is polled while events are
  // handled. If it stays empty until the time runs out, the test stops here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !content->wordCountLabel().text().isEmpty(); }));
  EXPECT_TRUE(content->wordCountLabel().text().contains("Words: 3")) << content->wordCountLabel().text().toStdString();

  content->toggleWordCount();
  // There is no waiting this time: the label has to be empty as soon as the toggle returns.
  EXPECT_TRUE(content->wordCountLabel().text().isEmpty());
  EXPECT_FALSE(content->statusView()->showStatsButton().isChecked());
  EXPECT_FALSE(content->wordCountEnabled());
}

TEST_F(Content, ZoomsOnlyWithin100To400Percent) {
  const auto content = make(false);
  content->setZoomFactor(150);
  EXPECT_EQ(content->textView()->zoomFactor(), 150);
  // A factor out of range is not cut to the nearest bound. 500 gives 100, neither the upper bound
  // of 400 nor the 150 that was set before.
  content->setZoomFactor(500);
  EXPECT_EQ(content->textView()->zoomFactor(), 100);
  content->changeZoomFactor(125);
  EXPECT_EQ(content->textView()->zoomFactor(), 125);
  EXPECT_EQ(content->statusView()->scalePopUpButton().currentText(), "125%");

  // A zoom between the scales (the default-zoom preference may give one) shows as its percentage.
  content->setZoomFactor(175);
  QComboBox& popUp = content->statusView()->scalePopUpButton();
  // No entry of the list matches 175, so no index is current, and a combo box in that state shows
  // its placeholder text.
  EXPECT_EQ(popUp.currentIndex(), -1);
  EXPECT_EQ(popUp.placeholderText(), "175%");
  ui::ActionResponder::State state;
  ASSERT_TRUE(content->validateCommand("zoomIn", state));
  EXPECT_TRUE(state.enabled);
  content->performCommand("zoomIn");
  EXPECT_EQ(content->textView()->zoomFactor(), 200);
  // Back to 175, so that both directions start between the scales: zooming in from there gave 200,
  // and zooming out must give 150. Without this line the second step would start at 200.
  content->setZoomFactor(175);
  content->performCommand("zoomOut");
  EXPECT_EQ(content->textView()->zoomFactor(), 150);
}

TEST_F(Content, TheInspectorBarShowsOverRichTextWhileItsSwitchIsOnAndTheSwitchIsRemembered) {
  const auto rich = make(true);
  ASSERT_NE(rich->inspectorBar(), nullptr);
  // isVisibleTo() asks whether the bar would show if the content did. The contents in this test
  // are never shown, so isVisible() would be false whatever the switch says.
  EXPECT_TRUE(rich->inspectorBar()->isVisibleTo(rich.get()));  // on by default
  const auto plain = make(false);
  EXPECT_FALSE(plain->inspectorBar()->isVisibleTo(plain.get()));
  // Changing the view itself is enough: the bar follows the kind of text without another setup of
  // the content.
  plain->textView()->setRichText(true);
  EXPECT_TRUE(plain->inspectorBar()->isVisibleTo(plain.get()));

  ui::ActionResponder::State state;
  ASSERT_TRUE(rich->validateCommand("toggleUseInspectorBar", state));
  EXPECT_EQ(state.checked, true);
  // The command hides the bar of this content and also writes the preference. That is why the
  // content made next starts without a bar, and why switching it on there stores true again.
  rich->performCommand("toggleUseInspectorBar");
  EXPECT_FALSE(rich->inspectorBar()->isVisibleTo(rich.get()));
  EXPECT_FALSE(QVPreferences::boolForKey(u"TextEditorUseInspectorBar"));
  const auto next = make(true);
  EXPECT_FALSE(next->inspectorBar()->isVisibleTo(next.get()));
  next->toggleUseInspectorBar();
  EXPECT_TRUE(next->inspectorBar()->isVisibleTo(next.get()));
  EXPECT_TRUE(QVPreferences::boolForKey(u"TextEditorUseInspectorBar"));
}

// Drives the bar's controls as a user would and reads the result from the document, then goes the
// other way and moves the cursor to see the controls follow. The formats of characters and those
// of paragraphs reach differently far, and both are checked.
TEST_F(Content, TheInspectorBarFormatsTheSelectionAndShowsTheFormatsAtTheCursor) {
  const auto content = make(true);
  TextInspectorBar& bar = *content->inspectorBar();
  QVTextView& view = *content->textView();
  view.setPlainText("plain styled\nnext line");
  // A Range is a start and a length: {6, 6} covers "styled", the characters from 6 up to but not
  // including 12.
  view.setSelectedRange({6, 6});
  bar.boldButton().click();
  bar.italicButton().click();
  bar.underlineButton().click();
  bar.fontSizeBox().setEditText("24");
  // Sent by hand because a combo box emits textActivated() and activated() for a user's choice,
  // not for a change made in code. The same holds for the line spacing below. setCurrentFont()
  // needs no such help, as it announces the change itself.
  emit bar.fontSizeBox().textActivated("24");
  bar.fontFamilyBox().setCurrentFont(QFont("DejaVu Serif"));
  bar.textColorWell().setColor(Qt::red);
  emit bar.textColorWell().colorChanged(&bar.textColorWell());
  bar.alignmentButton(Qt::AlignHCenter).click();
  // findData() returns -1 when no entry carries 1.5, and the ASSERT keeps that from being sent on
  // as an index.
  const int oneAndAHalf = bar.lineSpacingBox().findData(1.5);
  ASSERT_GE(oneAndAHalf, 0);
  emit bar.lineSpacingBox().activated(oneAndAHalf);

  QTextCursor styled(view.document());
  // Inside "styled": the character format read here is that of its "t", the character before
  // position 8.
  styled.setPosition(8);
  const QTextCharFormat format = styled.charFormat();
  EXPECT_EQ(format.fontWeight(), QFont::Bold);
  EXPECT_TRUE(format.fontItalic());
  EXPECT_TRUE(format.fontUnderline());
  EXPECT_EQ(format.fontPointSize(), 24);
  EXPECT_EQ(format.fontFamilies().toStringList().value(0), "DejaVu Serif");
  EXPECT_EQ(format.foreground().color(), QColor(Qt::red));
  // The alignment also carries vertical flags, so it is masked before the comparison.
  EXPECT_EQ(styled.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // The block stores the spacing as a percentage, so 1.5 lines become 150.
  EXPECT_DOUBLE_EQ(styled.blockFormat().lineHeight(), 150);
  QTextCursor before(view.document());
  before.setPosition(3);
  EXPECT_NE(before.charFormat().fontWeight(), QFont::Bold);  // only the selection
  // Alignment belongs to the paragraph: the whole first line is centred though just one word was
  // selected, while the second paragraph keeps its own.
  EXPECT_EQ(view.document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

  view.setSelectedRange({2, 0});
  EXPECT_FALSE(bar.boldButton().isChecked());
  EXPECT_TRUE(bar.alignmentButton(Qt::AlignHCenter).isChecked());  // the same paragraph
  // A cursor without a selection in the styled word makes the bar show that word's formats,
  // including the size and the spacing.
  view.setSelectedRange({9, 0});
  EXPECT_TRUE(bar.boldButton().isChecked());
  EXPECT_EQ(bar.fontSizeBox().currentText(), "24");
  EXPECT_EQ(bar.lineSpacingBox().currentText(), "1.5");

  // The line spacing was the last change, so one undo takes back the 150 and leaves the bold from
  // the first click.
  view.document()->undo();  // one step per change
  styled.setPosition(8);
  EXPECT_NE(styled.blockFormat().lineHeight(), 150);
  EXPECT_EQ(styled.charFormat().fontWeight(), QFont::Bold);
}

// Reaches the find field through the sidebar. The cast is unchecked and the pointer is used at
// once, so the sidebar must already have its find pane.
QTextEdit& findField(const QVSidebarViewController& sidebar) {
  return static_cast<QVTextFindViewController*>(sidebar.textFindViewController())->findField();
}

TEST_F(Content, TheSidebarStartsOnTheCleanersOpensOnSearchAndCollapsesOnTheSelectedIcon) {
  const auto content = make(false);
  content->resize(900, 500);
  content->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(content.get()));
  QVSidebarViewController& sidebar = *content->sidebarViewController();
  EXPECT_EQ(sidebar.selectedTab(), QVSidebarViewController::cleanerListTab);
  EXPECT_EQ(sidebar.visiblePanel(), sidebar.cleanerListViewController());
  EXPECT_FALSE(content->isSidebarCollapsed());

  // Showing the pane also moves the keyboard into its field and checks the icon with the same tag,
  // so the icon list and the panels stay in step.
  sidebar.showSidebarPanel(QVSidebarViewController::findTab);
  EXPECT_EQ(sidebar.visiblePanel(), sidebar.textFindViewController());
  EXPECT_TRUE(findField(sidebar).hasFocus());
  QToolButton* search = content->sidebarIconListViewController()->buttonWithTag(QVSidebarViewController::findTab);
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->isChecked());

  // The View menu's item says what it will do.
  ui::ActionResponder::State state;
  ASSERT_TRUE(content->validateCommand("toggleSidebar", state));
  EXPECT_EQ(state.title, "Hide Sidebar");
  // The icon is the selected one, so the click closes the sidebar and does not choose a panel. The
  // next click opens it again on the panel it had.
  search->click();
  EXPECT_TRUE(content->isSidebarCollapsed());
  ASSERT_TRUE(content->validateCommand("toggleSidebar", state));
  EXPECT_EQ(state.title, "Show Sidebar");
  search->click();
  EXPECT_FALSE(content->isSidebarCollapsed());
  EXPECT_EQ(sidebar.visiblePanel(), sidebar.textFindViewController());

  // The two calls go opposite ways: the content's jumpBack() leads into the sidebar's field, and
  // the sidebar's own leads back to the text.
  content->jumpBack();
  EXPECT_TRUE(findField(sidebar).hasFocus());
  sidebar.jumpBack();
  EXPECT_TRUE(content->textView()->hasFocus());
}

TEST_F(Content, TheSidebarIsNeverWiderThanTheEditor) {
  const auto content = make(false);
  content->resize(900, 400);
  content->show();
  QSplitter& split = *content->mainSplitView();
  // Asks for far more sidebar than text, then the window shrinks to 300, so the limit has to hold
  // both against a wish and after a resize.
  split.setSizes({10, 2000});
  content->resize(300, 400);
  QCoreApplication::processEvents();
  const QList<int> sizes = split.sizes();
  // The sidebar may take up to half of the room. The one pixel more allows for the rounding of an
  // odd width.
  EXPECT_LE(sizes.at(1), sizes.at(0) + 1);
  // The limit must not be met by closing the sidebar altogether.
  EXPECT_GT(sizes.at(1), 0);
}

TEST_F(Content, ACleanerClickedInTheSidebarCleansTheFrontEditorAndALabelRowDoesNothing) {
  services.startBuiltinEngine();
  const auto content = make(false);
  content->textView()->setPlainText("abc");
  content->textView()->setSelectedRange({0, 3});
  auto& panel = *static_cast<CleanerListSidebarPanel*>(content->sidebarViewController()->cleanerListViewController());
  ui::QVCleanerListViewController& list = panel.listController();
  // The sidebar's list has no delegate: it cleans the front editor, this window's text view here.
  list.setFrontEditor([&] { return static_cast<ui::CleanerTextTarget*>(content->textView()); });
  const std::vector<GroupItem>& rows = list.items();
  // Finds the first row of a type; an empty value matches whatever the row holds. It returns -1 if
  // there is none, so the callers check the result before they use it as a row.
  auto rowOf = [&](GroupItem::ItemType type, StringView value) {
    for (size_t row = 0; row < rows.size(); ++row) {
      if (rows[row].type == type && (value.empty() || rows[row].value == value)) return static_cast<int>(row);
    }
    return -1;
  };
  const int label = rowOf(GroupItem::ItemType::label, u"");
  ASSERT_GE(label, 0);
  list.applyRow(label);  // "#LABEL:" names no cleaner
  EXPECT_EQ(content->textView()->toPlainText(), "abc");

  content->resize(900, 600);
  content->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(content.get()));
  const int uppercase = rowOf(GroupItem::ItemType::token, u"#UPPERCASE");
  ASSERT_GE(uppercase, 0);
  ui::QVCleanerListTableView& table = list.table();
  // A row further down may lie outside the visible part, where a click at its rectangle would miss
  // it, so it is scrolled into view before rowRect() is asked.
  table.scrollTo(table.model()->index(uppercase, 0));
  // The click goes to the viewport, since that is the widget of an item view that receives the
  // mouse.
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.rowRect(uppercase).center());
  EXPECT_EQ(content->textView()->toPlainText(), "ABC");
}

TEST_F(Content, Screenshot) {
  const auto content = make(true);
  content->textView()->setPlainText("Paste text here and clean it with a cleaner from the list.\n\nSecond paragraph.");
  content->toggleWordCount();
  content->changeZoomFactor(125);
  // The picture is to show the count, so it is taken once the label has its text.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !content->wordCountLabel().text().isEmpty(); }));
  saveScreenshot(*content, "QVTextContentViewController", QSize(860, 480));
  content->textView()->setSelectedRange({0, 10});
  content->inspectorBar()->boldButton().click();
  content->inspectorBar()->alignmentButton(Qt::AlignHCenter).click();
  // The cursor stands inside the first ten characters, which were just made bold and centred, so
  // the second picture shows those buttons switched on.
  content->textView()->setSelectedRange({3, 0});
  saveScreenshot(*content, "TextInspectorBar", QSize(860, 480));
}

}  // namespace
}  // namespace qv::editor
