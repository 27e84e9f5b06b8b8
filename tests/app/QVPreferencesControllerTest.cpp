// The preferences window switches, remembers and sizes its panes, and opens them by name.
#include "app/QVPreferencesController.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QTest>

#include "helpers/QVPreferences.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

// A pane of a fixed size that may refuse to be left.
class SizedPane : public QVPrefsViewController {
 public:
  // The key is what the stored preference and the URL names refer to, and the size is what the
  // window takes its height from when this pane is shown.
  SizedPane(QString key, QSize size) : key_(std::move(key)), size_(size) {}
  QString keyName() const override { return key_; }
  // Only "editor" has a label unlike its key, so the title "Text Editing Preferences" proves that
  // titles are built from the label, not from the key.
  QString itemLabel() const override { return key_ == u"editor" ? QStringLiteral("Text Editing") : key_; }
  QSize sizeHint() const override { return size_; }
  bool commitEditing() override { return agrees; }
  // Counted per pane, so a test can tell which of the two was asked to refresh.
  void updateArrays() override { ++arrayUpdates; }
  bool agrees = true;
  int arrayUpdates = 0;

 private:
  QString key_;
  QSize size_;
};

// Reads the preference store directly instead of asking the controller, so a check sees what was
// really written.
QString storedPane() {
  return ui::toQString(QVPreferences::store()->string(u"prefs.selected.identifier"));
}

void storePane(const QString& key) {
  QVPreferences::store()->set(u"prefs.selected.identifier", Value(ui::fromQString(key)));
}

struct Window {
  // Members are initialised in the order of their declaration, so both panes exist before the
  // controller receives them. Declaring the controller above them would hand it uninitialised
  // pointers.
  Window() : general(new SizedPane("general", {480, 400})), editor(new SizedPane("editor", {520, 250})),
             controller({general, editor}) {
    // Names the pane to fall back on when selectWithIdentifier finds no match.
    controller.setGeneralPrefsIdentifier(QStringLiteral("general"));
  }
  SizedPane* general;
  SizedPane* editor;
  QVPreferencesController controller;
};

TEST(QVPreferencesController, OpensOnTheRememberedPaneOrElseTheFirst) {
  storePane(QStringLiteral("editor"));
  {
    Window window;
    window.controller.loadWindow();
    EXPECT_EQ(window.controller.selectedViewController(), window.editor);
    EXPECT_EQ(window.controller.selectedIndex(), 1);
  }
  // No pane has the key "services", so the remembered name leads nowhere and the pane at index 0
  // opens.
  storePane(QStringLiteral("services"));
  Window window;
  window.controller.loadWindow();
  EXPECT_EQ(window.controller.selectedViewController(), window.general);
  EXPECT_EQ(window.controller.windowTitle(), QStringLiteral("general Preferences"));
}

TEST(QVPreferencesController, SwitchingKeepsTheTopEdgeAndRemembersThePane) {
  storePane(QStringLiteral("general"));
  Window window;
  window.controller.loadWindow();
  // A position away from the origin, so that an edge reset to 0 during the resize would be
  // noticed.
  window.controller.move(100, 150);
  const QRect tall = window.controller.geometry();

  window.controller.select(window.editor);
  const QRect shorter = window.controller.geometry();
  EXPECT_EQ(shorter.top(), tall.top());
  EXPECT_EQ(shorter.left(), tall.left());
  // The panes are 400 and 250 high, and whatever the window adds around them cancels out, leaving
  // 150. With the top edge fixed, the whole difference is taken from the bottom.
  EXPECT_EQ(tall.height() - shorter.height(), 150);
  EXPECT_EQ(window.controller.windowTitle(), QStringLiteral("Text Editing Preferences"));
  EXPECT_EQ(storedPane(), QStringLiteral("editor"));
  EXPECT_TRUE(window.controller.toolbarAction(QStringLiteral("editor"))->isChecked());
  EXPECT_TRUE(window.editor->isVisibleTo(&window.controller));
  EXPECT_FALSE(window.general->isVisibleTo(&window.controller));

  // The pane on show again: no resize, no new title, no write.
  storePane(QStringLiteral("elsewhere"));
  window.controller.setTitle(QStringLiteral("Changed"));
  window.controller.select(window.editor);
  EXPECT_EQ(window.controller.geometry(), shorter);
  EXPECT_EQ(window.controller.windowTitle(), QStringLiteral("Text Editing Preferences"));
  // A write would have put "editor" back, so the foreign value surviving shows that the store was
  // left alone.
  EXPECT_EQ(storedPane(), QStringLiteral("elsewhere"));

  Window relaunched;
  // Stored after the controller is built but before loadWindow, which shows that the remembered
  // pane is read at loading and not in the constructor.
  storePane(QStringLiteral("editor"));
  relaunched.controller.loadWindow();
  EXPECT_EQ(relaunched.controller.selectedViewController(), relaunched.editor);
}

TEST(QVPreferencesController, APaneThatRefusesToCommitStaysOnShowAndKeepsTheWindowOpen) {
  storePane(QStringLiteral("general"));
  Window window;
  window.controller.showMainWindow();
  // Refusal begins only once the window is open, so it bears on leaving the pane and not on
  // showing it.
  window.general->agrees = false;

  window.controller.toolbarAction(QStringLiteral("editor"))->trigger();
  EXPECT_EQ(window.controller.selectedViewController(), window.general);
  // Triggering a checkable action checks it before its handler runs, so a refused switch must also
  // put the check mark back on the pane that stays.
  EXPECT_TRUE(window.controller.toolbarAction(QStringLiteral("general"))->isChecked());
  EXPECT_EQ(storedPane(), QStringLiteral("general"));

  // QWidget::close() returns false when the close event is ignored, which is how the pane's
  // refusal reaches the caller.
  EXPECT_FALSE(window.controller.close());
  EXPECT_TRUE(window.controller.isVisible());
  window.general->agrees = true;
  EXPECT_TRUE(window.controller.close());
}

TEST(QVPreferencesController, OpensPanesByTheirURLName) {
  storePane(QStringLiteral("editor"));
  Window window;
  // The name is "prefs-" followed by a pane's key. An unknown key does nothing at all: the window
  // is not even loaded, and the remembered "editor" is not opened in its stead.
  window.controller.showPanelWithNamed(QStringLiteral("prefs-services"));
  EXPECT_FALSE(window.controller.isVisible());
  EXPECT_FALSE(window.controller.isWindowLoaded());

  // A known name wins over the remembered pane and then replaces it in the store.
  window.controller.showPanelWithNamed(QStringLiteral("prefs-general"));
  EXPECT_TRUE(window.controller.isVisible());
  EXPECT_EQ(window.controller.selectedViewController(), window.general);
  EXPECT_EQ(storedPane(), QStringLiteral("general"));
}

TEST(QVPreferencesController, BecomingActiveAsksThePaneOnShowToReadItsListsAgain) {
  storePane(QStringLiteral("general"));
  Window window;
  window.controller.showMainWindow();
  // The window system grants activation some time after the window is shown, so the counts mean
  // nothing until it has arrived.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window.controller));
  // A lower bound, because a window may become active more than once. The hidden pane's count must
  // be exactly 0.
  EXPECT_GE(window.general->arrayUpdates, 1);
  EXPECT_EQ(window.editor->arrayUpdates, 0);
}

TEST(QVPreferencesController, FallsBackToTheGeneralPaneAndLoadsEmptyWithoutPanes) {
  Window window;
  window.controller.loadWindow();
  // Leaves the general pane first, so that the fallback is a real change of pane.
  window.controller.select(window.editor);
  window.controller.selectWithIdentifier(QStringLiteral("nothing"));
  EXPECT_EQ(window.controller.selectedViewController(), window.general);

  QVPreferencesController empty({});
  empty.loadWindow();
  EXPECT_EQ(empty.selectedViewController(), nullptr);
  EXPECT_TRUE(empty.toolbar()->actions().isEmpty());
  // The index is 0 even without panes, so it cannot tell an empty window from one showing its
  // first pane; a null selectedViewController can.
  EXPECT_EQ(empty.selectedIndex(), 0);
}

}  // namespace
}  // namespace qv::app
