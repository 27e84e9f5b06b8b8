// The standard application's windows following the delegate: an agent that a later launch turns
// standard shows the clipboard workspace, which it never started as an agent; a quit that nobody
// is asked about ends the event loop with every window as it was; a path handed over that names no
// file is told to the user.
#include "app/DesktopWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QTextCursor>
#include <QTimer>

#include "app/LaunchMode.h"
#include "app/QVAppDelegate.h"
#include "client/ClientTestSupport.h"
#include "editor/workspace/ClipboardWorkspace.h"
#include "editor/window/QVEditWindow.h"
#include "editor/document/QVTextEditDocument.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "library_window/EditorContainerWindowController.h"
#include "platform/Pasteboard.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "ui_platform/QVCleanerListViewController.h"

namespace qv::app {
namespace {

class NoLibraryWindow : public LibraryWindowPort {
 public:
  void importFiles(const std::vector<std::filesystem::path>&) override {}
  void show() override {}
  bool isVisible() const override { return false; }
};

class DesktopWindowsTest : public testing::Test {
 protected:
  DesktopWindowsTest() {
    services->standardDefaults = platform::UserDefaults::inMemory();
    QVClient::shared()->update(test::sampleSharedData());
    platform::Pasteboard::setGeneral(clipboard);
  }
  ~DesktopWindowsTest() override { platform::Pasteboard::setGeneral(nullptr); }

  test::ScopedServices services;
  std::shared_ptr<platform::Pasteboard> clipboard = platform::Pasteboard::unique();
  NoLibraryWindow libraryWindow;
  QVAppDelegate delegate{libraryWindow, [] {}};
};

TEST_F(DesktopWindowsTest, AnAgentTurnedStandardByALaterLaunchShowsTheClipboardWorkspace) {
  clipboard->setString(u"copied", platform::PasteboardTypeString);
  delegate.applicationWillFinishLaunching({u"app", String(agentModeFlag)});
  ASSERT_TRUE(delegate.agentMode());
  DesktopWindows windows({.delegate = &delegate, .showPreferencesWindow = {}, .iconOfTheDay = {}, .showSpecialDayIcons = {}});
  EXPECT_EQ(editor::ClipboardWorkspace::shared().window(), nullptr);  // an agent shows nothing

  delegate.handleLaterLaunch({});
  QApplication::processEvents();
  EXPECT_FALSE(delegate.agentMode());
  editor::QVEditWindow* workspace = editor::ClipboardWorkspace::shared().window();
  ASSERT_NE(workspace, nullptr);
  EXPECT_TRUE(workspace->isVisible());

  delegate.transformToAgent();
  EXPECT_FALSE(workspace->isVisible());
  delegate.transformToStandardApp();  // the same workspace comes back
  EXPECT_EQ(editor::ClipboardWorkspace::shared().window(), workspace);
  EXPECT_TRUE(workspace->isVisible());
}

// The application gives the lower floors what they cannot reach: while its windows live, a cleaner
// list's "Customize…" opens the library window.
TEST_F(DesktopWindowsTest, ACleanerListsCustomizeOpensTheLibraryWindow) {
  delegate.applicationWillFinishLaunching({u"app"});
  {
    DesktopWindows windows({.delegate = &delegate, .showPreferencesWindow = {}, .iconOfTheDay = {}, .showSpecialDayIcons = {}});
    ui::QVCleanerListViewController list(*QVClient::shared());
    list.chooseGroup(list.groupPopup().count() - 1);
    EXPECT_TRUE(library_window::EditorContainerWindowController::shared().isVisible());
  }
  ui::QVCleanerListViewController later(*QVClient::shared());
  later.chooseGroup(later.groupPopup().count() - 1);
  EXPECT_FALSE(library_window::EditorContainerWindowController::hasShared());
}

// Closing the last window ends the loop only when the user asked for it.
TEST_F(DesktopWindowsTest, ClosingTheLastWindowQuitsWhenTheSettingSaysSo) {
  QApplication::setQuitOnLastWindowClosed(false);  // as the application has it
  delegate.applicationWillFinishLaunching({u"app"});
  DesktopWindows windows({.delegate = &delegate, .showPreferencesWindow = {}, .iconOfTheDay = {}, .showSpecialDayIcons = {}});
  for (const bool quits : {false, true}) {
    SCOPED_TRACE(quits);
    QVPreferences::setBool(quits, QVPrefKey::AppQuitWhenLastWindowClosed);
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->hide();
    windows.documents().newDocument(String(u"public.plain-text"));
    QApplication::processEvents();
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) window = widget;
    }
    ASSERT_NE(window, nullptr);
    QTimer::singleShot(0, window, [window] { window->close(); });
    QTimer stillRunning;  // ends with this round, so no later loop is ended by it
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stillRunning.start(1000);
    EXPECT_EQ(QApplication::exec(), quits ? 0 : 1);
  }
}

TEST_F(DesktopWindowsTest, AQuitNobodyIsAskedAboutEndsTheLoopWithoutClosingAWindow) {
  clipboard->setString(u"copied", platform::PasteboardTypeString);
  delegate.applicationWillFinishLaunching({u"app"});
  DesktopWindows windows({.delegate = &delegate, .showPreferencesWindow = {}, .iconOfTheDay = {}, .showSpecialDayIcons = {}});
  windows.startStandard(false);
  windows.documents().newDocument(String(u"public.plain-text"));
  QApplication::processEvents();
  QTextCursor(&windows.documents().frontDocument()->textStorage()).insertText("unsaved");
  editor::QVClipWorkspaceWindowController* workspace = editor::ClipboardWorkspace::shared().winController();
  ASSERT_NE(workspace, nullptr);

  // A loop that would not end (a close refused, a question nobody answers) fails the test.
  QTimer::singleShot(0, [&windows] { windows.quitKeepingUnsavedDocuments(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(workspace->didCloseWS());  // so the workspace text goes back to the clipboard
  EXPECT_TRUE(workspace->window().isVisible());
  EXPECT_EQ(windows.documents().count(), 1u);
}

TEST_F(DesktopWindowsTest, APathThatNamesNoFileIsToldInAnAlert) {
  delegate.applicationWillFinishLaunching({u"app"});
  DesktopWindows windows({.delegate = &delegate, .showPreferencesWindow = {}, .iconOfTheDay = {}, .showSpecialDayIcons = {}});
  EXPECT_FALSE(windows.openFiles({"/no/such/folder/export.csv"}, [](const std::filesystem::path&) { return false; }));
  QMessageBox* alert = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) alert = box;
  }
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->text(), "The document “export.csv” could not be opened.");
  EXPECT_EQ(alert->informativeText(), "There is no file at /no/such/folder/export.csv.");
  saveScreenshot(*alert, "MissingFileAlert", alert->sizeHint());
  alert->close();
  EXPECT_EQ(windows.documents().count(), 0u);
}

}  // namespace
}  // namespace qv::app
