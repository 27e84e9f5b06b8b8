/*
 * Feeds the preview from fake edit windows and checks which window it takes its text from, what
 * the cleaner makes of a copy of that text, and when the two panes fill or empty. Showing the
 * preview lists the windows and picks a source at once, but runs the cleaner only after a delay,
 * so those tests wait; choosing a source or calling updatePreview runs it before returning. The
 * preview remembers the chosen title while hidden, and holds its cleaner weakly, so the fixture
 * keeps the cleaner alive.
 */
#include "cleaner_editor/CleanerPreviewController.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "editor/window/EditWindowRegistry.h"
#include "editor/window/QVEditWindow.h"
#include "editor/textview/QVTextView.h"
#include "engine/EngineTestSupport.h"
#include "helpers/QVPreferences.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "support/FakeEditWindow.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {
namespace {

using test::atom;
using test::FakeEditWindow;
using test::params;

// Builds a cleaner with a single find action, so expected results can be worked out by hand:
// replacing "a" with "b" turns "a cat" into "b cbt".
CleanerRecordPtr replacing(const char16_t* what, const char16_t* with) {
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setCoreAction(
      atom(u"cleaner.actions", {}, {atom(u"find", params({{u"find", Value(what)}, {u"replace", Value(with)}}))}));
  return cleaner;
}

QStringList popupItems(const QComboBox& popup) {
  QStringList items;
  for (int i = 0; i < popup.count(); ++i) {
    // Qt marks a combo box separator through this role. It is turned into "-" so that its place
    // can be checked along with the titles.
    const bool separator = popup.itemData(i, Qt::AccessibleDescriptionRole).toString() == QStringLiteral("separator");
    items.append(separator ? QStringLiteral("-") : popup.itemText(i));
  }
  return items;
}

// The preview is declared last and so destroyed first, before the registry it was built with.
class CleanerPreviewControllerTest : public ::testing::Test {
 protected:
  // Shows the windows back to front, so the last one is in front.
  std::unique_ptr<FakeEditWindow> open(const QString& title, const QString& text, bool workspace = false) {
    auto window = std::make_unique<FakeEditWindow>(title, text, workspace);
    window->show();
    return window;
  }
  // Calls sourceTextChanged itself after setting the index, so the cleaner has run on return and
  // the results can be read without waiting.
  void choose(const QString& title) {
    preview.sourcePopup().setCurrentIndex(preview.sourcePopup().findText(title));
    preview.sourceTextChanged();
  }
  QString results() const { return preview.resultsTextView().toPlainText(); }
  QString startText() const { return preview.startTextView().toPlainText(); }

  test::ScopedServices services;
  editor::EditWindowRegistry registry;
  CleanerRecordPtr cleaner = replacing(u"a", u"b");
  CleanerPreviewController preview{registry};
};

TEST_F(CleanerPreviewControllerTest, ListsTheWorkspaceFirstAndPreviewsACopyOfTheChosenWindow) {
  // Opened back to front, so the order is Clipboard, A, B from the front. A is the expected
  // source: the workspace is listed first but is not preferred, even in front.
  const auto b = open("B", "aaa");
  const auto a = open("A[*]", "a cat");  // a document's title, with the place of its edited mark
  const auto workspace = open("Clipboard", "abc", true);
  preview.setTestCleaner(cleaner);
  preview.show();
  // The title's "[*]" placeholder is dropped, and the separator divides the workspace from the
  // other windows.
  EXPECT_EQ(popupItems(preview.sourcePopup()), (QStringList{"Clipboard", "-", "A", "B"}));
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview"));

  // Nothing chosen yet: the front editor window that holds text is, after a delay, and it stays
  // chosen when the preview shows again.
  EXPECT_EQ(results(), QString());
  EXPECT_EQ(preview.sourcePopup().currentText(), QStringLiteral("A"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !results().isEmpty(); }));
  EXPECT_EQ(results(), QStringLiteral("b cbt"));
  EXPECT_EQ(preview.lastSource(), QStringLiteral("A"));
  preview.hide();
  preview.show();
  EXPECT_EQ(preview.sourcePopup().currentText(), QStringLiteral("A"));

  choose("B");
  EXPECT_EQ(preview.lastSource(), QStringLiteral("B"));
  EXPECT_EQ(results(), QStringLiteral("bbb"));
  EXPECT_EQ(startText(), QStringLiteral("aaa"));
  // The cleaner worked on a copy, so the window's own text is untouched.
  EXPECT_EQ(b->view->toPlainText(), QStringLiteral("aaa"));

  // Of two windows with the chosen title, the one further back provides the text.
  const auto otherB = open("B", "xa");
  // The new "B" is in front and its "xa" would give "xb"; the result is still "bbb", from the
  // older window.
  preview.updatePreview();
  EXPECT_EQ(results(), QStringLiteral("bbb"));
}

TEST_F(CleanerPreviewControllerTest, StartsFromTheFrontWindowThatHoldsText) {
  // The workspace holds text in both cases, so "Back" in the second shows that another window with
  // text comes before it.
  const struct {
    const char* name;
    const char* frontText;  // of "Front", the front window; "Back" holds "aa"
    const char* workspaceText;
    const char* expected;
  } cases[] = {
      {"the front window holds text", "a", "a", "Front"},
      {"an empty front window is passed over", "", "a", "Back"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // A new preview for each case, because one that was shown before would keep its earlier
    // choice. The windows close at the end of each pass too.
    CleanerPreviewController fresh(registry);
    const auto workspace = open("Clipboard", test.workspaceText, true);
    const auto back = open("Back", "aa");
    const auto front = open("Front", test.frontText);
    fresh.show();
    EXPECT_EQ(fresh.lastSource(), QString::fromLatin1(test.expected));
    EXPECT_EQ(fresh.sourcePopup().currentText(), QString::fromLatin1(test.expected));
  }
  // With nothing but empty windows, the workspace comes first, as before.
  CleanerPreviewController fresh(registry);
  const auto workspace = open("Clipboard", "", true);
  const auto empty = open("Empty", "");
  fresh.show();
  EXPECT_EQ(fresh.lastSource(), QStringLiteral("Clipboard"));
}

TEST_F(CleanerPreviewControllerTest, ARegistryMadeLaterKnowsTheWindowsAlreadyOpen) {
  const auto a = open("A", "aaa");
  // Made after the window was shown, so it can't have seen it open and has to find it by other
  // means. Without a workspace the list has no separator.
  editor::EditWindowRegistry later;
  CleanerPreviewController latePreview(later);
  latePreview.show();
  EXPECT_EQ(popupItems(latePreview.sourcePopup()), QStringList{"A"});
}

TEST_F(CleanerPreviewControllerTest, FallsBackToTheFirstItemWhenTheChosenWindowIsGone) {
  auto workspace = open("Clipboard", "a", true);
  auto b = open("B", "aaa");
  preview.setTestCleaner(cleaner);
  preview.show();
  choose("B");
  preview.hide();
  EXPECT_EQ(results(), QString());  // hiding empties both panes
  EXPECT_EQ(startText(), QString());

  // Destroys the chosen window while the preview is hidden, so the remembered title "B" matches
  // nothing at the next show.
  b.reset();
  preview.show();
  EXPECT_EQ(preview.sourcePopup().currentIndex(), 0);
  EXPECT_EQ(preview.lastSource(), QStringLiteral("Clipboard"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return results() == QStringLiteral("b"); }));

  // Hidden again before the delay is over: the panes stay empty.
  preview.hide();
  preview.show();
  preview.hide();
  // Success here means that the wait runs out: for 250 milliseconds no late run may fill the
  // panes.
  EXPECT_FALSE(QTest::qWaitFor([&] { return !results().isEmpty(); }, 250));

  // Without any editor window the pop-up is empty and nothing is previewed.
  preview.hide();
  // A hidden window no longer counts as a source, even though the object still exists. "B" is gone
  // already, so none is left.
  workspace->hide();
  preview.show();
  EXPECT_EQ(preview.sourcePopup().count(), 0);
  EXPECT_FALSE(preview.lastSource());
  // With no source to read, the call must do nothing.
  preview.updatePreview();
  EXPECT_EQ(results(), QString());
}

TEST_F(CleanerPreviewControllerTest, WithoutACleanerLogsAndKeepsThePanes) {
  const auto a = open("A", "aaa");
  preview.setTestCleaner(cleaner);
  preview.show();
  choose("A");
  ASSERT_EQ(results(), QStringLiteral("bbb"));

  cleaner.reset();  // the preview holds its cleaner weakly
  platform::Log::Capture log;
  // Changes the source so that an update would be visible: the panes would show "a2" and "b2", but
  // they keep "aaa" and "bbb".
  a->view->setPlainText("a2");
  preview.updatePreview();
  EXPECT_EQ(log.systemLines(), std::vector<std::string>{"Cleaner not setup for preview."});
  EXPECT_EQ(results(), QStringLiteral("bbb"));
  EXPECT_EQ(startText(), QStringLiteral("aaa"));

  // An empty source empties both panes.
  cleaner = replacing(u"a", u"b");
  // A new cleaner has to be handed over again, since the preview's weak reference was to the old
  // one.
  preview.setTestCleaner(cleaner);
  a->view->clear();
  preview.updatePreview();
  EXPECT_EQ(results(), QString());
  EXPECT_EQ(startText(), QString());
}

TEST_F(CleanerPreviewControllerTest, AGrowingCleanerStopsAtTheBoundOfAClean) {
  // Doubling the text two billion times would need far more memory than there is.
  test::registerTestAction(u"test.double", [](UserBaseAction&, AttributedString& text) {
    text.replaceCharacters({text.length(), 0}, text.string());
  });
  cleaner->setCoreAction(atom(u"cleaner.actions", {},
                              {atom(u"runtime.repeat", params({{u"count", Value(int64_t{2000000000})}}),
                                    {atom(u"test.double")})}));
  const auto a = open("A", "ab");
  preview.setTestCleaner(cleaner);
  preview.show();
  platform::Log::Capture log;  // the repeat's counter lines
  choose("A");
  EXPECT_EQ(startText(), QStringLiteral("ab"));
  // A run that reaches the bound shows no partial result, while the source pane still shows what
  // was read.
  EXPECT_EQ(results(), QString());
  EXPECT_EQ(a->view->toPlainText(), QStringLiteral("ab"));
}

TEST_F(CleanerPreviewControllerTest, TheSourcePaneStartsCollapsedAndToggles) {
  preview.resize(600, 300);
  preview.show();
  EXPECT_TRUE(preview.toggleButton().isHidden());
  EXPECT_TRUE(preview.isStartTextCollapsed());
  // The toggle works from code even while its button is hidden; the button only decides whether
  // the user can do it.
  preview.toggleBeforeText();
  EXPECT_FALSE(preview.isStartTextCollapsed());
  preview.toggleBeforeText();
  EXPECT_TRUE(preview.isStartTextCollapsed());

  preview.setAllowTextToggle(true);
  EXPECT_FALSE(preview.toggleButton().isHidden());
  QTest::mouseClick(&preview.toggleButton(), Qt::LeftButton);
  EXPECT_FALSE(preview.isStartTextCollapsed());
}

TEST_F(CleanerPreviewControllerTest, TheTextViewsAreReadOnlyShowInvisiblesAndFollowTheDarkSetting) {
  // Starts from empty settings held in memory, so the one value set below is the only one in play.
  services->standardDefaults = platform::UserDefaults::inMemory();
  QVPreferences::setBool(true, u"TextEditorUseDarkBackground");
  // The fixture's preview was built before the setting and this one after it. Only this one is
  // dark, so the setting is read when a preview is made.
  CleanerPreviewController dark(registry);
  for (editor::QVCoreTextView* view : {&preview.startTextView(), &preview.resultsTextView()}) {
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(view->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(view->showInvisibles());
    EXPECT_FALSE(view->useDarkBackground());
  }
  EXPECT_TRUE(dark.startTextView().useDarkBackground());
  EXPECT_TRUE(dark.resultsTextView().useDarkBackground());
}

void previewScreenshot(CleanerPreviewController& preview, FakeEditWindow& source, const QString& name) {
  preview.setAllowTextToggle(true);
  preview.resize(720, 320);
  preview.show();
  // Finds the source by its exact window title, so it works only for titles without the "[*]"
  // placeholder.
  preview.sourcePopup().setCurrentIndex(preview.sourcePopup().findText(source.windowTitle()));
  preview.sourceTextChanged();
  // Opens the source pane only if it is collapsed, because toggling again on a second call would
  // close it.
  if (preview.isStartTextCollapsed()) preview.toggleBeforeText();
  saveScreenshot(preview, name, QSize(720, 320));
}

TEST_F(CleanerPreviewControllerTest, Screenshots) {
  // The actions run in order: first double spaces become single, then "teh" becomes "the".
  cleaner->setCoreAction(atom(u"cleaner.actions", {},
                              {atom(u"find", params({{u"find", Value(u"  ")}, {u"replace", Value(u" ")}})),
                               atom(u"find", params({{u"find", Value(u"teh")}, {u"replace", Value(u"the")}}))}));
  preview.setTestCleaner(cleaner);
  const auto workspace = open("Clipboard", "", true);
  const QString sample = "Dear  team,\n\nteh quarterly  report is\tready.\nPlease  review teh figures.\n";
  const auto plain = open("Notes.txt", sample);
  const auto rich = open("Letter.rtf", "");
  rich->view->setRichText(true);
  rich->view->setHtml("<p><b>Dear  team,</b></p><p>teh <i>quarterly</i>  report is\tready.</p>"
                      "<p style='color:#1d6fb8'>Please  review teh figures.</p>");
  previewScreenshot(preview, *rich, "CleanerPreviewController");
  // The words cross from plain to italic and back, so the match shows that the corrected text
  // reads on through the formatting.
  EXPECT_NE(results().indexOf("the quarterly report"), -1);
  preview.hide();
  previewScreenshot(preview, *plain, "CleanerPreviewControllerPlain");
  // Repeats both replacements on the sample, so the whole text is compared, including the tab and
  // line breaks that must survive.
  EXPECT_EQ(results(), QString(sample).replace("  ", " ").replace("teh", "the"));
}

}  // namespace
}  // namespace qv::cleaner_editor
