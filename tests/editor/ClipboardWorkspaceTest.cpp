// The clipboard workspace: an editor whose text is the clipboard, hidden instead of closed, written
// back at quit.
#include "editor/workspace/ClipboardWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPrinter>
#include <QTest>

#include <fstream>
#include <sstream>

#include "client/ClientTestSupport.h"
#include "editor/window/QVTextContentViewController.h"
#include "editor/textview/QVTextView.h"
#include "helpers/QVPreferences.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "support/FakeAlertPresenter.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::editor {
namespace {

// Binary mode keeps line breaks exactly as written, which the "\r\n" check depends on. A file that
// cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Workspace : public testing::Test {
 protected:
  Workspace() {
    // The in-memory defaults go in before any preference is set, so the tests' settings stay out
    // of the user's own.
    services->standardDefaults = platform::UserDefaults::inMemory();
    client.update(test::sampleSharedData());
    platform::Pasteboard::setGeneral(clipboard);
    QVPreferences::setBool(true, u"AppDontWarnWhenSwitchingToPlainText");
  }
  ~Workspace() override {
    // The shared workspace outlives the test, while its controller and maker hold callbacks into
    // this fixture. Both are dropped here, before the fixture's members are destroyed.
    ClipboardWorkspace::shared().setWinController(nullptr);
    ClipboardWorkspace::shared().setControllerMaker(nullptr);
    platform::Pasteboard::setGeneral(nullptr);
  }

  // The callbacks capture the fixture, so a controller must not outlive it. makeUpdateBar and
  // fakePanels are read during this call and must be set beforehand; savePath and printTo are read
  // when a panel is used and may change later.
  std::unique_ptr<QVClipWorkspaceWindowController> make() {
    QVClipWorkspaceWindowController::Environment environment;
    environment.editor.alerts = &alerts;
    if (fakePanels) fakeSaveAndPrintPanels(environment.editor);
    environment.editor.beep = [this] { ++beeps; };
    environment.importCheck = [this] { ++importChecks; };
    environment.makeUpdateBar = makeUpdateBar;
    environment.updateCheckedNotification = u"Test.checkedForUpdates";
    return std::make_unique<QVClipWorkspaceWindowController>(router, client, std::move(environment));
  }
  void fakeSaveAndPrintPanels(QVClipWorkspaceContentViewController::Environment& environment) {
    environment.savePanel = [this](QWidget*, const QString& extension,
                                          const std::function<void(std::optional<QString>)>& chosen) {
      offeredTypes << extension;
      // Answers at once, inside the save call, so tests can check the file on the next line. An
      // empty savePath means the user cancelled.
      chosen(savePath);
    };
    environment.printDialog = [this](QPrinter& printer, QWidget*, const std::function<void(bool)>& answered) {
      // Counted before the answer, so a cancelled dialog counts as well.
      ++printerJobs;
      printedJobName = printer.docName();
      if (printTo) {
        // Output is redirected to a PDF file before answering yes, because the answer is what lets
        // printing go ahead.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*printTo);
      }
      answered(printTo.has_value());
    };
  }
  void installMaker() { ClipboardWorkspace::shared().setControllerMaker([this] { return make(); }); }
  QVTextView& view(QVClipWorkspaceWindowController& controller) { return *controller.window().mainTextView(); }

  // Declared first, so it is constructed before the client and router and destroyed after them.
  test::ScopedServices services;
  QVClient client;
  ui::ActionRouter router{nullptr};
  // A private pasteboard keeps the tests off the real clipboard.
  std::shared_ptr<platform::Pasteboard> clipboard = platform::Pasteboard::unique();
  FakeAlertPresenter alerts;
  QStringList offeredTypes;
  std::optional<QString> savePath;
  bool fakePanels = true;  // false: the real save and print sheets
  int beeps = 0;
  int importChecks = 0;
  std::function<QWidget*()> makeUpdateBar;
  int printerJobs = 0;
  QString printedJobName;
  std::optional<QString> printTo;
  test::TemporaryFolder folder;
};

TEST_F(Workspace, ARichWorkspaceShowsTheClipboardStyledAndQuittingWritesTheTextBack) {
  const std::string rtf = "{\\rtf1\\ansi {\\b bold} text}";
  // Only RTF is offered, without a plain string, so the text shown must come from parsing it.
  clipboard->setData(Data(rtf.begin(), rtf.end()), platform::PasteboardTypeRTF);
  // The maker has to be in place before autoStartup, which obtains the controller through it.
  installMaker();
  ClipboardWorkspace::autoStartup();
  QVClipWorkspaceWindowController& controller = *ClipboardWorkspace::shared().winController();
  EXPECT_TRUE(controller.window().isClipboardWorkspace());
  EXPECT_EQ(controller.window().windowTitle(), "Clipboard Workspace");
  EXPECT_TRUE(view(controller).isRichText());
  EXPECT_EQ(view(controller).toPlainText(), "bold text");
  QTextCursor cursor(view(controller).document());
  // A cursor reports the format of the character before it, so position 2 looks at the "o" of
  // "bold".
  cursor.setPosition(2);
  EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);

  view(controller).moveCursor(QTextCursor::End);
  view(controller).insertPlainText("!");
  ClipboardWorkspace::shared().shutdown();
  EXPECT_EQ(clipboard->string(platform::PasteboardTypeString), String(u"bold text!"));
  // Quitting writes RTF beside the plain string, so the styling is not lost to other applications.
  EXPECT_TRUE(clipboard->data(platform::PasteboardTypeRTF));
  saveScreenshot(controller.window(), "QVClipWorkspaceWindowController", QSize(860, 480));
}

TEST_F(Workspace, APlainWorkspaceSavesTheClipboardsLineBreaksAndOffersOnlyTxt) {
  // Format 0 selects a plain text workspace.
  QVPreferences::setInteger(0, u"AppClipWorkspaceFormat");
  clipboard->setString(u"a\r\nb", platform::PasteboardTypeString);
  const auto controller = make();
  controller->startup();
  EXPECT_FALSE(view(*controller).isRichText());
  EXPECT_EQ(view(*controller).toPlainText(), "a\nb");

  savePath = QString::fromStdString((folder.path() / "clip.txt").string());
  controller->clipContentController().saveDocument();
  EXPECT_EQ(offeredTypes, QStringList{"txt"});
  // The editor holds a single "\n", but saving restores the "\r\n" the clipboard came with.
  EXPECT_EQ(fileBytes(folder.path() / "clip.txt"), "a\r\nb");

  // The folder does not exist, so the write fails and beeps once; cancelling afterwards must leave
  // the count at 1.
  savePath = QString::fromStdString((folder.path() / "missing" / "x.txt").string());
  controller->clipContentController().saveDocument();
  EXPECT_EQ(beeps, 1);
  savePath.reset();  // cancelled
  controller->clipContentController().saveDocument();
  EXPECT_EQ(beeps, 1);
}

TEST_F(Workspace, TheSavePanelIsASheetOfTheWindowAnsweredFromTheLoop) {
  QVPreferences::setInteger(0, u"AppClipWorkspaceFormat");
  clipboard->setString(u"sheet", platform::PasteboardTypeString);
  // Must be set before make(), which then leaves the controller's own save and print panels in
  // use.
  fakePanels = false;
  const auto controller = make();
  controller->startup();
  controller->clipContentController().saveDocument();  // returns with the sheet up
  auto* panel = controller->window().findChild<QFileDialog*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
  const std::filesystem::path file = folder.path() / "sheet.txt";
  panel->selectFile(QString::fromStdString(file.string()));
  // accept() is protected in QFileDialog but public in QDialog. Being virtual, the call through
  // the base still runs the file dialog's version.
  static_cast<QDialog*>(panel)->accept();  // as the Save button does
  EXPECT_EQ(fileBytes(file), "sheet");
}

TEST_F(Workspace, ClosingHidesTheWorkspaceWhichThenLeavesTheClipboardAloneAtQuit) {
  clipboard->setString(u"one", platform::PasteboardTypeString);
  installMaker();
  ClipboardWorkspace::autoStartup();
  QVClipWorkspaceWindowController& controller = *ClipboardWorkspace::shared().winController();
  view(controller).selectAll();
  view(controller).insertPlainText("edited");

  // close() returns false because the window declines to close and hides itself instead, which
  // keeps the controller and its text alive.
  EXPECT_FALSE(controller.window().close());
  EXPECT_TRUE(controller.didCloseWS());
  EXPECT_TRUE(controller.window().isHidden());
  ClipboardWorkspace::shared().shutdown();
  // Shutdown skips a workspace that was closed, so "edited" does not replace the clipboard's
  // "one".
  EXPECT_EQ(clipboard->string(platform::PasteboardTypeString), String(u"one"));

  // Reopening shows it again and puts the clipboard in place of the old selection.
  clipboard->clearContents();
  clipboard->setString(u"NEW", platform::PasteboardTypeString);
  // Selects "edit" out of "edited"; the clipboard's "NEW" replaces just that part and leaves
  // "NEWed".
  view(controller).setSelectedRange({0, 4});
  ClipboardWorkspace::shared().transformToStandardApp();
  EXPECT_FALSE(controller.window().isHidden());
  EXPECT_FALSE(controller.didCloseWS());
  EXPECT_EQ(view(controller).toPlainText(), "NEWed");

  ClipboardWorkspace::shared().transformToAgent();
  EXPECT_TRUE(controller.window().isHidden());
}

TEST_F(Workspace, AnEmptyWorkspaceSaysWhatItIsAndTakesTheClipboardWhenItComesForward) {
  // Started on an empty clipboard; the user copies text elsewhere and brings the workspace forward.
  const auto controller = make();
  controller->startup();
  EXPECT_TRUE(view(*controller).toPlainText().isEmpty());
  EXPECT_TRUE(view(*controller).placeholderText().contains("Clipboard Workspace"));
  clipboard->setString(u"copied later", platform::PasteboardTypeString);
  // Reopening fills the workspace although it was not closed, because it has no text to lose.
  controller->reopen();
  EXPECT_EQ(view(*controller).toPlainText(), "copied later");

  // With text of its own it keeps that text until it was closed.
  clipboard->clearContents();
  clipboard->setString(u"other", platform::PasteboardTypeString);
  controller->reopen();
  EXPECT_EQ(view(*controller).toPlainText(), "copied later");
}

TEST_F(Workspace, ReopeningWhileAnotherWindowIsKeyLeavesItTheFocus) {
  const auto controller = make();
  controller->startup();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  // Activation arrives through the event loop, so the test waits for it; otherwise reopen could
  // still find no active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // Closing first hides the window, so the visibility check below proves that reopen showed it.
  controller->window().close();
  controller->reopen();
  EXPECT_TRUE(controller->window().isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &other);

  other.hide();
  // With no other window active, the same call is expected to take the focus.
  QApplication::setActiveWindow(nullptr);
  controller->reopen();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&controller->window()));
}

TEST_F(Workspace, SwitchedOffNoWorkspaceStartsAndNothingIsWrittenBack) {
  // A value of 99 switches the workspace off, while 2 below counts as enabled.
  QVPreferences::setInteger(99, u"AppClipWorkspaceFormat");
  clipboard->setString(u"kept", platform::PasteboardTypeString);
  installMaker();
  EXPECT_FALSE(ClipboardWorkspace::enabled());
  ClipboardWorkspace::autoStartup();
  EXPECT_EQ(ClipboardWorkspace::shared().winController(), nullptr);
  EXPECT_EQ(ClipboardWorkspace::shared().window(), nullptr);
  // With no controller, both shutdown and reopen must cope and leave the clipboard untouched.
  ClipboardWorkspace::shared().shutdown();
  ClipboardWorkspace::shared().reopen();
  EXPECT_EQ(clipboard->string(platform::PasteboardTypeString), String(u"kept"));
  QVPreferences::setInteger(2, u"AppClipWorkspaceFormat");
  EXPECT_TRUE(ClipboardWorkspace::enabled());
}

TEST_F(Workspace, MakingPlainTextAsksFirstAndUndoAndRedoSwitchBackAndForth) {
  QVPreferences::setBool(false, u"AppDontWarnWhenSwitchingToPlainText");
  const std::string rtf = "{\\rtf1\\ansi {\\b bold}}";
  clipboard->setData(Data(rtf.begin(), rtf.end()), platform::PasteboardTypeRTF);
  const auto controller = make();
  controller->startup();
  QVClipWorkspaceContentViewController& editor = controller->clipContentController();
  QVTextView& text = view(*controller);
  // Takes a fresh cursor on each call, so it reports the formatting after the latest switch.
  auto bold = [&] {
    QTextCursor cursor(text.document());
    cursor.setPosition(2);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
  };

  // One past the first button is the second, Cancel, so the workspace has to stay rich.
  alerts.answerNext({ui::AlertAnswer::FirstButtonReturn + 1, false});  // Cancel
  editor.toggleRich();
  ASSERT_EQ(alerts.presented().size(), 1u);
  EXPECT_EQ(alerts.presented()[0].messageText, "Convert clipboard workspace to plain text?");
  EXPECT_TRUE(editor.isRichText());

  editor.toggleRich();  // OK
  EXPECT_FALSE(editor.isRichText());
  EXPECT_FALSE(bold());
  EXPECT_EQ(text.undoManager().undoMenuItemTitle(), "Undo Make Plain Text");

  text.undoManager().undo();
  EXPECT_TRUE(editor.isRichText());
  // Undo brings back the bold as well as the rich mode, so the styles must be kept when they are
  // stripped.
  EXPECT_TRUE(bold());
  text.undoManager().redo();
  EXPECT_FALSE(editor.isRichText());
  EXPECT_FALSE(bold());
  text.undoManager().undo();
  EXPECT_TRUE(editor.isRichText());

  // Plain to rich never asks; Save then offers only RTF.
  editor.toggleRich();
  editor.toggleRich();
  // Three alerts: the cancelled switch, the accepted one and the first of these two toggles. Undo,
  // redo and the switch back to rich add none.
  EXPECT_EQ(alerts.presented().size(), 3u);
  EXPECT_TRUE(editor.isRichText());
  EXPECT_EQ(text.undoManager().undoMenuItemTitle(), "Undo Make Rich Text");
  editor.saveDocument();
  EXPECT_EQ(offeredTypes, QStringList{"rtf"});
}

TEST_F(Workspace, PrintsTheTextAsTheWorkspaceJob) {
  clipboard->setString(u"print me", platform::PasteboardTypeString);
  const auto controller = make();
  controller->startup();
  const std::filesystem::path pdf = folder.path() / "workspace.pdf";
  // printTo is empty, so the fake dialog answers no; the job is counted but no file appears.
  controller->clipContentController().printDocument();  // the fake dialog below is not yet set: cancelled
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(printerJobs, 1);
  printTo = QString::fromStdString(pdf.string());
  controller->clipContentController().printDocument();
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  EXPECT_EQ(printedJobName, "Workspace");
  const PrintInfo info = QVClipWorkspaceContentViewController::workspacePrintInfo();
  EXPECT_TRUE(info.fitsWidth);
  EXPECT_FALSE(info.centredHorizontally);
  EXPECT_EQ(info.topMargin, 72);
}

TEST_F(Workspace, AnOverdueUpdateCheckShowsTheBarUntilTwoSecondsAfterTheNextCheck) {
  makeUpdateBar = [] { return nullptr; };  // no check is overdue
  // A maker that returns null leaves the title bar without an accessory.
  EXPECT_EQ(make()->window().titlebarAccessoryView(), nullptr);

  // A QPointer turns null if its widget is deleted, so it does not dangle once the window drops
  // the bar.
  QPointer<QWidget> bar;
  makeUpdateBar = [&bar] { return bar = new QLabel(QStringLiteral("overdue")); };
  const auto controller = make();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(controller->window().titlebarAccessoryView(), bar);
  platform::NotificationCenter::defaultCenter().post(u"Test.checkedForUpdates");
  // Posting the notification does not remove the bar at once; removal waits for a timer.
  EXPECT_EQ(controller->window().titlebarAccessoryView(), bar);
  // qWaitFor runs the event loop, which the timer needs to fire, and 4000 ms leaves slack beyond
  // the two-second delay.
  EXPECT_TRUE(QTest::qWaitFor([&] { return controller->window().titlebarAccessoryView() == nullptr; }, 4000));
}

TEST_F(Workspace, TheImportCheckRunsAboutASecondAfterTheWindowIsMade) {
  const auto controller = make();
  // The check is postponed, not run during construction, so nothing has happened until the event
  // loop turns.
  EXPECT_EQ(importChecks, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return importChecks == 1; }, 3000));
}

}  // namespace
}  // namespace qv::editor
