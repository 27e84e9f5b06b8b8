/*
 * Exercises the library's removal page through its coordinator and checks the alert text, the
 * items left in the library and the archives in the backups folder. Tests in the fixture mostly
 * queue an answer in a fake alert presenter, select rows and trigger the deletion, then read back
 * what was presented. The backups folder is on disk and outlives each test, so it is emptied
 * before every one. The closing test works on the main library file instead and restores a removed
 * cleaner from its archive.
 */
#include "library_window/LibraryRemoveController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <fstream>

#include "library_window/MyLibraryRemoveCoordinator.h"
#include "platform/Zip.h"
#include "support/FakeAlertPresenter.h"
#include "support/SampleLibrary.h"
#include "support/Screenshot.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {
namespace {

namespace fs = std::filesystem;

// XDG_DATA_HOME has to be set: the result of getenv goes straight into a path, which cannot be
// built from a null pointer.
fs::path backupsFolder() { return fs::path(std::getenv("XDG_DATA_HOME")) / "Quorvane" / "Backups"; }

// A missing folder counts as zero, and so does a plain file at that path. The check comes first
// because a directory_iterator throws on both.
size_t backupCount() {
  if (!fs::is_directory(backupsFolder())) return 0;
  return size_t(std::distance(fs::directory_iterator(backupsFolder()), fs::directory_iterator()));
}

class LibraryRemoveControllerTest : public ::testing::Test {
 protected:
  // The page exists only after start(), so the fake presenter can be attached no earlier.
  void SetUp() override {
    fs::remove_all(backupsFolder());
    coordinator.start();
    page = coordinator.mainController();
    ASSERT_NE(page, nullptr);
    page->setAlertPresenter(alerts);
  }
  // Rows are positions in the list as currently filtered. Each select() adds to the selection, so
  // the earlier selection is cleared first.
  void selectRows(std::initializer_list<int> rows) {
    QTableView& view = page->tableView();
    view.clearSelection();
    for (int row : rows) view.selectionModel()->select(view.model()->index(row, 0), QItemSelectionModel::Select);
  }

  test::SampleLibrary sample;
  ui::QVNavigationController navigation{new QWidget};
  // Declared after navigation and sample, which its initializer uses.
  MyLibraryRemoveCoordinator coordinator{navigation, sample.library()};
  LibraryRemoveController* page = nullptr;
  FakeAlertPresenter alerts;
};

TEST_F(LibraryRemoveControllerTest, DeletesTheSelectedRowsOfTheFilteredListAfterABackup) {
  EXPECT_EQ(coordinator.title(), u"Remove");
  EXPECT_TRUE(page->exportLibraryButton().isHidden());
  EXPECT_EQ(page->exportButton().text(), QStringLiteral("Delete"));
  navigation.resize(520, 420);
  saveScreenshot(navigation, QStringLiteral("LibraryRemoveController"), QSize(520, 420));

  page->setFilter(QStringLiteral("t"));  // Writing, Web Pages, Fix Dashes, Strip Tags, Tidy Quotes
  page->setFilter(QStringLiteral("ta"));  // headers, then Strip Tags alone among the cleaners
  ASSERT_EQ(page->filteredItems().size(), 3U);
  // Of the three filtered rows, 0 and 1 are the headers, so 2 is Strip Tags.
  selectRows({2});
  // Queued before the click, since the alert is answered while the click is handled. The second
  // value is the state of the backup checkbox.
  alerts.answerNext({qv::ui::AlertAnswer::FirstButtonReturn, true});
  QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
  ASSERT_EQ(alerts.presented().size(), 1U);
  const ui::Alert& alert = alerts.presented()[0];
  EXPECT_EQ(alert.messageText, QStringLiteral("Delete Item?"));
  EXPECT_EQ(alert.informativeText, QStringLiteral("“Strip Tags”"));
  EXPECT_EQ(alert.buttons, (QStringList{QStringLiteral("Delete"), QStringLiteral("Cancel")}));
  EXPECT_TRUE(alert.showsSuppressionButton);
  EXPECT_TRUE(alert.suppressionOn);
  EXPECT_EQ(alert.suppressionTitle, QStringLiteral("Backup MyLibrary before deleting"));
  EXPECT_EQ(backupCount(), 1U);
  EXPECT_EQ(sample.library()->cleaner(sample.stripTags), nullptr);
  EXPECT_EQ(page->filteredItems().size(), 2U);  // the list was read again

  // Cancel changes nothing and makes no backup.
  page->setFilter(QString());
  // With Strip Tags gone, the rows below it moved up by one: Tidy Quotes, row 6 of the full list,
  // is now row 5.
  selectRows({5});
  // FirstButtonReturn is Delete, so one more is Cancel. The backup box stays on, which shows that
  // Cancel outweighs it.
  alerts.answerNext({qv::ui::AlertAnswer::FirstButtonReturn + 1, true});
  page->exportSelection();
  EXPECT_NE(sample.library()->cleaner(sample.tidyQuotes), nullptr);
  EXPECT_EQ(backupCount(), 1U);
}

TEST_F(LibraryRemoveControllerTest, AFailedBackupRemovesNothingAndSaysSo) {
  fs::create_directories(backupsFolder().parent_path());
  // A plain file at this path keeps the folder from being created. Its parent must exist first or
  // the stream could not open, and the temporary stream closes at the end of the statement.
  std::ofstream(backupsFolder()) << "a file where the Backups folder should be";
  selectRows({1, 2});
  alerts.answerNext({qv::ui::AlertAnswer::FirstButtonReturn, true});
  page->exportSelection();
  // The first alert asks, with a plural title for two rows, and the second reports the failure.
  ASSERT_EQ(alerts.presented().size(), 2U);
  EXPECT_EQ(alerts.presented()[0].messageText, QStringLiteral("Delete Items?"));
  EXPECT_EQ(alerts.presented()[1].messageText, QStringLiteral("The library could not be backed up."));
  EXPECT_NE(sample.library()->group(sample.groupWeb), nullptr);
  EXPECT_NE(sample.library()->group(sample.groupWriting), nullptr);
  fs::remove(backupsFolder());

  // Without the backup the removal goes ahead.
  alerts.answerNext({qv::ui::AlertAnswer::FirstButtonReturn, false});
  // Nothing was removed the first time, so the two groups are still selected and need no new
  // selectRows().
  page->exportSelection();
  EXPECT_EQ(sample.library()->group(sample.groupWeb), nullptr);
  EXPECT_EQ(backupCount(), 0U);
}

TEST_F(LibraryRemoveControllerTest, TheAlertOpensWithTheBackupOptionOn) {
  // The real presenter replaces the fake so that an actual message box can be inspected.
  // exportSelection() returns while that box is still open, which lets the test find it among the
  // window's children.
  page->setAlertPresenter(ui::applicationAlertPresenter());
  navigation.show();
  selectRows({1, 6});
  page->exportSelection();
  auto* box = navigation.window()->findChild<QMessageBox*>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->checkBox(), nullptr);
  EXPECT_TRUE(box->checkBox()->isChecked());
  saveScreenshot(*box, QStringLiteral("LibraryRemoveController-Alert"), box->sizeHint());
  box->reject();  // Escape answers Cancel
  EXPECT_NE(sample.library()->cleaner(sample.tidyQuotes), nullptr);
}

// The backup made before a removal holds the library as it was: put back, it brings the removed
// cleaner back.
TEST(LibraryRemoval, IsUndoneByPuttingTheBackupBack) {
  fs::remove_all(backupsFolder());
  const std::optional<fs::path> file = MyMainLibrary::mainLibraryFile();
  ASSERT_TRUE(file);
  auto library = std::make_shared<MyLibrary>(*file);
  const String kept = library->addNewItem(LibraryItemType::cleaner, u"Kept");
  const String removed = library->addNewItem(LibraryItemType::cleaner, u"Removed");
  ASSERT_TRUE(library->save());

  ui::QVNavigationController navigation{new QWidget};
  MyLibraryRemoveCoordinator coordinator{navigation, library};
  coordinator.start();
  LibraryRemoveController* page = coordinator.mainController();
  ASSERT_NE(page, nullptr);
  FakeAlertPresenter alerts;
  page->setAlertPresenter(alerts);
  page->setFilter(QStringLiteral("Removed"));
  QTableView& view = page->tableView();
  // The row is found by its exact text, because the filtered list can also hold headers.
  for (int row = 0; row < view.model()->rowCount(); ++row) {
    if (view.model()->index(row, 0).data().toString() == QStringLiteral("Removed"))
      view.selectionModel()->select(view.model()->index(row, 0), QItemSelectionModel::Select);
  }
  alerts.answerNext({qv::ui::AlertAnswer::FirstButtonReturn, true});  // Delete, with the backup
  QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
  ASSERT_EQ(library->cleaner(removed), nullptr);
  // Writes the file without the removed cleaner, so that only the archive can bring it back.
  ASSERT_TRUE(library->save());
  ASSERT_EQ(backupCount(), 1U);

  // Exactly one backup was asserted above, so the first directory entry is the archive.
  const fs::path archive = fs::directory_iterator(backupsFolder())->path();
  // A result that converts to true means the extraction failed. Unpacking beside the library file
  // overwrites it.
  ASSERT_FALSE(platform::Zip::extract(archive, file->parent_path()));
  // A second library object reads from disk, so the removal still held in memory cannot affect the
  // result.
  MyLibrary restored(*file);
  restored.load();
  EXPECT_NE(restored.cleaner(kept), nullptr);
  ASSERT_NE(restored.cleaner(removed), nullptr);
  EXPECT_EQ(restored.cleaner(removed)->name(), u"Removed");
}

}  // namespace
}  // namespace qv::library_window
