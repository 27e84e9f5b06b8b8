/*
 * Exercises the library window against a real library file in a temporary folder, from opening a
 * page to finding the change on disk. Most tests use fake pages that write each call to an event
 * log, so the order of starts, finishes and imports can be checked. Others build a second window
 * on the same library with the application's own pages and sheets. A page's edits are written back
 * to the library first and the library is then saved, which is why the tests look at the library's
 * changed flag and also read the file again.
 */
#include "library_window/EditorContainerWindowController.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <fstream>

#include "cleaner_editor/CleanerEditorController.h"
#include "helpers/QVPrefKey.h"
#include "library_window/AddGroupViewController.h"
#include "library_window/AddNewCleanerController.h"
#include "library_window/LibraryImportController.h"
#include "library_window/MyLibraryImportCoordinator.h"
#include "library_window/LibraryPages.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "helpers/QVPreferences.h"
#include "library/ExportInfo.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeLibraryPages.h"
#include "support/SampleLibrary.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {
namespace {

// Each test gets its own folder, library and window. The window is created but not loaded, so a
// test decides which request loads it.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current item is a stored preference that outlives a single test. Setting it before the
    // window exists makes each test begin on the start page.
    QVPreferences::setString(u"#lib.start", QVPrefKey::CCEditorCurrentID);
    library = std::make_shared<MyLibrary>(folder.path() / "main0090.quorvane9Lib");
    for (const char16_t* name : {u"Email Replies", u"Web Copy"}) library->addNewItem(LibraryItemType::group, name);
    for (const char16_t* name : {u"Fix Quotes", u"Join Lines", u"Remove Signatures", u"Tidy Markdown"})
      library->addNewItem(LibraryItemType::cleaner, name);
    // The save gives the file a first version, so savedAt() has a time to read and later changes
    // can be told from the sample items.
    ASSERT_TRUE(library->save());
    window = std::make_unique<EditorContainerWindowController>(
        library, MyLibraryEditorCoordinator::Environment{.makePage = test::fakePages(log), .sheets = {}, .alerts = &alerts});
  }

  // An unchanged time is taken as proof that nothing was written, so read it before and after the
  // step under test.
  std::filesystem::file_time_type savedAt() const { return std::filesystem::last_write_time(folder.path() / "main0090.quorvane9Lib"); }
  // Loads the file into a second library instead of asking the one in memory, so a change that was
  // made but not saved does not show. A cleaner that is not in the file gives an empty string.
  String savedName(const String& uuid) const {
    MyLibrary reread(folder.path() / "main0090.quorvane9Lib");
    reread.load();
    return reread.cleaner(uuid) ? reread.cleaner(uuid)->name() : String();
  }

  // Members are destroyed in reverse order: window goes first, while the alerts, log and library
  // it was given still exist, and the folder holding the library file goes last.
  test::TemporaryFolder folder;
  test::GroupsChangedRelay relay;
  std::shared_ptr<MyLibrary> library;
  test::EventLog log;
  FakeAlertPresenter alerts;
  std::unique_ptr<EditorContainerWindowController> window;
};

TEST_F(WindowTest, ShowsTheImportPageOnItsFirstRequest) {
  EXPECT_FALSE(window->isWindowLoaded());
  window->showImport();
  ASSERT_TRUE(window->isWindowLoaded());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->coordinator()->currentUUID(), u"#lib.import");
  // The two controllers are the start page and the import page. The log has only one entry because
  // the start page does not come from the fake page factory.
  EXPECT_EQ(window->navigationController()->viewControllers().size(), 2);
  EXPECT_EQ(log, (test::EventLog{u"start #lib.import"}));  // after the start page, which is the window's own

  window->show(String(u"no such id"));  // leaves the page as it was
  EXPECT_EQ(window->coordinator()->currentUUID(), u"#lib.import");
  // The fake page just logs the path, so no such file has to exist.
  window->importFiles({"/tmp/old.quorvane7data"});
  EXPECT_EQ(log.back(), u"import /tmp/old.quorvane7data");
}

TEST_F(WindowTest, WritesTheShownPageBackAndSavesWhenItStopsBeingActive) {
  String cleaner;
  // Each pass overwrites the last, so the final cleaner in the list is the one shown. Which
  // cleaner it is does not matter, as long as its id is known.
  for (const EditorNavItem& item : library->navItems(LibraryItemType::cleaner)) cleaner = item.uuid;
  window->show(cleaner);
  const auto before = savedAt();
  QEvent deactivate(QEvent::ActivationChange);  // the window is not the active one
  QCoreApplication::sendEvent(window.get(), &deactivate);
  EXPECT_EQ(log.back(), u"finish " + cleaner);
  EXPECT_EQ(savedAt(), before);  // nothing changed, nothing written

  // Tells the fake page that it has an edit, so its next finish changes the cleaner's name to
  // "Written back". The same event that wrote nothing before must now save.
  dynamic_cast<test::FakePageCoordinator*>(window->coordinator()->currentChild())->edited = true;
  QCoreApplication::sendEvent(window.get(), &deactivate);
  EXPECT_FALSE(library->contentsChanged());
  EXPECT_EQ(savedName(cleaner), u"Written back");

  // This change is made in the library and not on the page, so finishing must save the whole
  // library and not just what the page wrote back.
  library->addNewItem(LibraryItemType::cleaner, u"Unsaved");
  window->finishEditing();  // a quit
  EXPECT_FALSE(library->contentsChanged());
  library->addNewItem(LibraryItemType::cleaner, u"Unsaved too");
  window->close();
  // The four finishes are the two deactivation events, finishEditing() and close(). The page is
  // finished each time, whether or not it was edited.
  EXPECT_EQ(std::count(log.begin(), log.end(), u"finish " + cleaner), 4);
  EXPECT_FALSE(library->contentsChanged());
}

TEST_F(WindowTest, Screenshot) {
  window->showWindow();
  EXPECT_TRUE(saveScreenshot(*window, QStringLiteral("EditorContainerWindowController"), QSize(900, 560)));
}

// The cleaner page the application gives the window.
cleaner_editor::CleanerEditorPage* makeCleanerEditor() {
  // The callback supplies a library group with no items, which is enough to build the editor page.
  return new cleaner_editor::CleanerEditorController(nullptr, [] { return Group(u"Library", u"##Library", {}); });
}

TEST_F(WindowTest, OpensACleanerInTheCleanerEditorWithItsPreviewButton) {
  // A second window over the fixture's library, with real pages in place of the fakes. As a local
  // it is destroyed before the fixture's library and alerts, which it uses.
  EditorContainerWindowController real(library, {.makePage = libraryPages(makeCleanerEditor), .sheets = {}, .alerts = &alerts});
  const String cleaner = library->navItems(LibraryItemType::cleaner).at(0).uuid;
  real.show(cleaner);
  // The cast shows that the page factory answered a cleaner's id with the cleaner coordinator.
  // ASSERT stops the test here, before the pointer checks further down would mean anything.
  ASSERT_NE(dynamic_cast<MyCleanerEditorCoordinator*>(real.coordinator()->currentChild()), nullptr);
  EXPECT_EQ(real.coordinator()->toolbarHandler()->toolbar()->actions().last()->objectName(), "PreviewItem");
  EXPECT_TRUE(saveScreenshot(real, QStringLiteral("EditorContainerWindowController-cleaner"), QSize(1000, 620)));
}

// A user's first steps: New Group… and New Cleaner… on the start page, each named in its sheet,
// add the item, show its page and reach the file when the window stops being active.
TEST_F(WindowTest, TheStartPageSheetsAddAGroupAndACleaner) {
  EditorContainerWindowController real(library, {.makePage = libraryPages(makeCleanerEditor), .sheets = libraryItemSheets(), .alerts = &alerts});
  real.showWindow();
  // Clicks the first button with this text that can be seen. The visibility check matters because
  // a page that is not on top may still own a button with the same text. False means no button was
  // found, and the caller then ends the test.
  auto press = [&real](const QString& text) {
    for (QPushButton* button : real.findChildren<QPushButton*>()) {
      if (button->text() == text && button->isVisible()) {
        button->click();
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(press(QStringLiteral("New Group\u2026")));
  // The sheet is found by its type among the window's descendants, so it has to be open and owned
  // by the window at this point.
  auto* groupSheet = real.findChild<AddGroupViewController*>();
  ASSERT_NE(groupSheet, nullptr);
  auto* groupName = groupSheet->findChild<QLineEdit*>();
  groupName->setText(QStringLiteral("Trips"));
  QTest::keyClick(groupName, Qt::Key_Return);  // the sheet's default button is Create
  // Whatever the accepted sheet left in the event queue runs here, before the items are counted.
  QApplication::processEvents();
  // SetUp made two groups, so the new one is the third. For cleaners the same count goes from four
  // to five below.
  ASSERT_EQ(library->navItems(LibraryItemType::group).size(), 3u);
  ASSERT_NE(real.coordinator()->currentChild(), nullptr);
  EXPECT_EQ(real.coordinator()->currentChild()->title(), u"Trips");  // the new group's page

  // Creating the group moved the window to the group's page. The New Cleaner button is on the
  // start page, so that page has to come back first.
  real.show(String(u"#lib.start"));
  ASSERT_TRUE(press(QStringLiteral("New Cleaner\u2026")));
  auto* cleanerSheet = real.findChild<AddNewCleanerController*>();
  ASSERT_NE(cleanerSheet, nullptr);
  cleanerSheet->nameField().setText(QStringLiteral("Trip Notes"));
  QTest::keyClick(&cleanerSheet->nameField(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(library->navItems(LibraryItemType::cleaner).size(), 5u);
  ASSERT_NE(real.coordinator()->currentChild(), nullptr);
  EXPECT_EQ(real.coordinator()->currentChild()->title(), u"Trip Notes");
}

// A cleaner file handed to the window, imported on its import page, is in the library file as soon
// as the user leaves the page.
TEST_F(WindowTest, AnImportReachesTheFileWhenThePageIsLeft) {
  // This record is made outside the library, so finding its uuid there later can only be the work
  // of the import.
  CleanerRecordPtr incoming = QV9Cleaner::make();
  incoming->setName(u"Trip Titles");
  const std::filesystem::path file = folder.path() / "Trip.quorvane9cleaner";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the window reads it. Binary mode keeps the bytes free of newline conversion.
  std::ofstream(file, std::ios::binary) << *cleanerFileData({incoming->name(), ExportInfo::DataType::cleaner, incoming->dictionary()});
  EditorContainerWindowController real(library, {.makePage = libraryPages(), .sheets = {}, .alerts = &alerts});
  // No page was opened beforehand: handing over the files must bring up the import page by itself,
  // as the cast below confirms.
  real.importFiles({file});
  auto* importing = dynamic_cast<MyLibraryImportCoordinator*>(real.coordinator()->currentChild());
  ASSERT_NE(importing, nullptr);
  ASSERT_EQ(importing->mainController()->fileItems().size(), 1U);
  importing->mainController()->importButton().click();
  ASSERT_NE(library->cleaner(incoming->uuid()), nullptr);

  // Going to another page is the only step between the import and the checks, so the save has to
  // come from leaving the import page.
  real.show(String(u"#lib.start"));
  EXPECT_FALSE(library->contentsChanged());
  EXPECT_EQ(savedName(incoming->uuid()), u"Trip Titles");
}

}  // namespace
}  // namespace qv::library_window
