/*
 * Checks how find commands reach the right window. The proxy asks a window provider for the key
 * and main windows and for the find pane that belongs to each, then passes the command on, or
 * beeps when no pane is found. The fixture joins a real text view, history and pane to a fake
 * provider, so a forwarded command shows up as matches in the pane.
 */
#include "editor/find/QVTextFindProxy.h"

#include <gtest/gtest.h>

#include "editor/textview/QVCoreTextView.h"
#include "editor/find/QVTextFindHistory.h"
#include "editor/find/QVTextFindViewController.h"
#include "platform/UserDefaults.h"

namespace qv::editor {
namespace {

// One editor window (a text and its find pane) and one window of another kind.
struct FakeWindows : QVFindWindows {
  QWidget* key = nullptr;
  QWidget* main = nullptr;
  QWidget editorWindow;
  QWidget otherWindow;
  // Null until the fixture fills it in; not owned. Only the editor window leads to it.
  QVTextFindViewController* pane = nullptr;
  int panelsShown = 0;

  QWidget* keyWindow() const override { return key; }
  QWidget* mainWindow() const override { return main; }
  QVTextFindViewController* finderController(QWidget* window) const override {
    return window == &editorWindow ? pane : nullptr;
  }
  bool showFindPanel(QWidget* window) override {
    if (window != &editorWindow) return false;
    ++panelsShown;
    return true;
  }
};

class QVTextFindProxyTest : public ::testing::Test {
 protected:
  // The proxy works on this same provider, so a test can change the key and main windows after
  // construction.
  QVTextFindProxyTest() : history(platform::UserDefaults::inMemory()), proxy(windows) {
    windows.pane = &pane;
    pane.setTextObjectToSearchIn(&editor);
    pane.setHistory(&history);
    proxy.setBeep([this] { ++beeps; });
    editor.setPlainText(QStringLiteral("find me, find me"));
    pane.findField().setPlainText(QStringLiteral("find"));
  }

  FakeWindows windows;
  QVCoreTextView editor;
  QVTextFindHistory history;
  QVTextFindViewController pane;
  QVTextFindProxy proxy;
  int beeps = 0;
};

TEST_F(QVTextFindProxyTest, SendsTheCommandToTheMainEditorWindowWhenTheKeyWindowIsAnother) {
  windows.key = &windows.otherWindow;
  windows.main = &windows.editorWindow;
  ui::ActionResponder::State state;
  ASSERT_TRUE(proxy.validateCommand(QStringLiteral("findNext"), state));
  // The pane has no matches yet, so findNext searches first and lists both occurrences of "find".
  proxy.performCommand(QStringLiteral("findNext"));
  EXPECT_EQ(pane.matchesArray().size(), 2u);
  EXPECT_EQ(beeps, 0);

  // Unlike findNext, this command doesn't fall back to the main window.
  proxy.performCommand(QStringLiteral("showFindPanel"));  // the key window has no find panel
  EXPECT_EQ(windows.panelsShown, 0);
  windows.key = &windows.editorWindow;
  proxy.performCommand(QStringLiteral("showFindPanel"));
  EXPECT_EQ(windows.panelsShown, 1);
}

TEST_F(QVTextFindProxyTest, BeepsWithoutAnEditorWindow) {
  // The main window stays null, so neither window leads to a pane.
  windows.key = &windows.otherWindow;
  proxy.performCommand(QStringLiteral("findNext"));
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(pane.matchesArray().empty());
}

}  // namespace
}  // namespace qv::editor
