/*
 * Checks the export page from its list and filter to the panels it asks for and the files it drags
 * out. The fixture starts the real coordinator, which makes the page and puts it on the
 * navigation, and then gives the exporter a destination that notes each request and cancels it, so
 * no panel opens. Row numbers count the section headers: 0 and 3 are headers, 1 and 2 the groups,
 * 4 to 6 the cleaners. Drags skip the destination: their files are written to disk and read back
 * here.
 */
#include "library_window/LibraryExportController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <fstream>
#include <sstream>

#include "library/MyLibraryExportCoordinator.h"
#include "library_window/MyLibraryExportCoordinator.h"
#include "platform/PropertyList.h"
#include "support/SampleLibrary.h"
#include "support/Screenshot.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {
namespace {

// Records the panels asked for and cancels them all.
class CancellingDestination : public ExportDestination {
 public:
  // The request is kept before `done` is called. The answer comes at once, so a test can look at
  // `files` as soon as the export call returns. No value means that the user cancelled.
  void chooseFile(const SavePanelRequest& request, Completion done) override {
    files.push_back(request);
    done(std::nullopt);
  }
  void chooseFolder(const FolderPanelRequest&, Completion done) override {
    ++folders;
    done(std::nullopt);
  }
  std::vector<SavePanelRequest> files;
  int folders = 0;
};

// Headers are included, so a position in this list is the same row number that selectRows() and
// dragData() take.
QStringList shownRows(const LibraryExportController& page) {
  QStringList rows;
  const QAbstractItemModel& model = *page.tableView().model();
  for (int row = 0; row < model.rowCount(); ++row) rows << model.index(row, 0).data().toString();
  return rows;
}

// Clears first and then adds row by row. Select without a clear flag keeps the earlier rows, so
// several rows can be chosen together.
void selectRows(LibraryExportController& page, std::initializer_list<int> rows) {
  QTableView& view = page.tableView();
  view.clearSelection();
  for (int row : rows) view.selectionModel()->select(view.model()->index(row, 0), QItemSelectionModel::Select);
}

// Each dragged file lies in a folder of its own inside the page's drag folder.
QString dragFolderOf(const QUrl& file) { return QFileInfo(QFileInfo(file.toLocalFile()).absolutePath()).absolutePath(); }

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string,
// which shows up as a failed read in the tests.
std::string fileBytes(const QUrl& url) {
  std::ifstream in(url.toLocalFile().toStdString(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// `sample` and `navigation` are declared before `coordinator` because its initialiser uses both.
class LibraryExportControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coordinator.start();
    // The page is fetched after start(), the call that makes it. A fatal failure in SetUp() keeps
    // the test body from running, so the tests use `page` without a null check.
    page = coordinator.mainController();
    ASSERT_NE(page, nullptr);
    coordinator.exporter()->setDestination(&destination);
  }

  test::SampleLibrary sample;
  ui::QVNavigationController navigation{new QWidget};
  MyLibraryExportCoordinator coordinator{navigation, sample.library()};
  LibraryExportController* page = nullptr;
  CancellingDestination destination;
};

TEST_F(LibraryExportControllerTest, ListsTheSectionsAndFiltersTheirItemsIgnoringCase) {
  EXPECT_EQ(navigation.topViewController(), page);
  EXPECT_EQ(coordinator.title(), u"Export");
  const QStringList all{QStringLiteral("CLEANER GROUPS"), QStringLiteral("Web Pages"),  QStringLiteral("Writing"),
                        QStringLiteral("CUSTOM CLEANERS"), QStringLiteral("Fix Dashes"), QStringLiteral("Strip Tags"),
                        QStringLiteral("Tidy Quotes")};
  ASSERT_EQ(shownRows(*page), all);
  EXPECT_FALSE(page->tableView().model()->flags(page->tableView().model()->index(0, 0)) & Qt::ItemIsSelectable);
  navigation.resize(520, 420);
  saveScreenshot(navigation, QStringLiteral("LibraryExportController"), QSize(520, 420));

  // Typed into the field like a user would, so the link from the field to the filter is covered.
  // Only row 6 contains the text in some case, and both headers stay, even the one left without
  // items.
  QTest::keyClicks(&page->searchField(), QStringLiteral("TIDY"));
  EXPECT_EQ(shownRows(*page), (QStringList{all[0], all[3], all[6]}));
  page->setFilter(QStringLiteral("nothing like it"));
  EXPECT_EQ(shownRows(*page), (QStringList{all[0], all[3]}));
  // The filter outlives a showing, and the list is read again from the library.
  sample.library()->addNewItem(LibraryItemType::cleaner, u"Nothing Like It");
  page->setFilter(QStringLiteral("Nothing"));
  page->hide();
  page->show();
  EXPECT_EQ(page->searchField().text(), QStringLiteral("Nothing"));
  EXPECT_EQ(shownRows(*page), (QStringList{all[0], all[3], QStringLiteral("Nothing Like It")}));
}

TEST_F(LibraryExportControllerTest, ExportsTheSelectedRowsWithTheLibraryChoice) {
  EXPECT_FALSE(page->exportButton().isEnabled());
  selectRows(*page, {0});  // a header takes no part in the selection
  EXPECT_FALSE(page->exportButton().isEnabled());

  selectRows(*page, {2});
  EXPECT_TRUE(page->exportButton().isEnabled());
  QTest::mouseClick(&page->exportButton(), Qt::LeftButton);
  ASSERT_EQ(destination.files.size(), 1U);
  EXPECT_EQ(destination.files[0].suggestedName, u"Writing");  // a lone group asks for a file

  // A group and a cleaner together, Writing and Tidy Quotes, ask for a folder, since they become
  // separate files.
  selectRows(*page, {2, 6});
  page->exportSelection();
  EXPECT_EQ(destination.folders, 1);
  // The same two rows, still selected after the cancelled panel, now go into one library file. So
  // a file is asked for again and the folder count stays at 1.
  page->setExportAsLibrary(true);
  page->exportSelection();
  ASSERT_EQ(destination.files.size(), 2U);
  EXPECT_EQ(destination.files[1].allowedType, u"com.ostrevan.quorvane.qv9library");
}

TEST_F(LibraryExportControllerTest, DragsCleanerRowsOutAsCleanerFiles) {
  // The caller owns the returned data. Row 6 is Tidy Quotes.
  std::unique_ptr<QMimeData> drag(page->dragData({6}));
  ASSERT_NE(drag, nullptr);
  ASSERT_EQ(drag->urls().size(), 1);
  EXPECT_EQ(drag->urls()[0].fileName(), QStringLiteral("Tidy Quotes.quorvane9cleaner"));
  // Reading the file back and comparing it with the cleaner's dictionary proves that the whole
  // record was written, not only a file of the right name.
  const auto read = platform::readPropertyList(fileBytes(drag->urls()[0]));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), Value(sample.library()->cleaner(sample.tidyQuotes)->dictionary()));

  // The answer is null and not mime data without URLs, so a caller has to check for it.
  EXPECT_EQ(page->dragData({0, 1}), nullptr);  // headers and groups give no file
  EXPECT_FALSE(page->tableView().model()->flags(page->tableView().model()->index(1, 0)) & Qt::ItemIsDragEnabled);

  // A name from outside stays one file inside the drag's folder.
  sample.library()->cleaner(sample.fixDashes)->setName(u"../x");
  // Row 4 is Fix Dashes. The page was not refreshed after the renaming, so the file name must come
  // from the library's record and not from the text in the list.
  std::unique_ptr<QMimeData> outside(page->dragData({4}));
  ASSERT_NE(outside, nullptr);
  const QUrl file = outside->urls().at(0);
  // The two dots and the slash each become a dash, so "../x" turns into "---x" and no longer names
  // a parent folder.
  EXPECT_EQ(file.fileName(), QStringLiteral("---x.quorvane9cleaner"));
  // A second drag from the same page uses the same drag folder as the first.
  EXPECT_EQ(dragFolderOf(file), dragFolderOf(drag->urls()[0]));
}

TEST_F(LibraryExportControllerTest, TwoCleanersOfOneNameDragOutAsTwoFiles) {
  sample.library()->cleaner(sample.fixDashes)->setName(u"Tidy Quotes");
  std::unique_ptr<QMimeData> drag(page->dragData({4, 6}));
  ASSERT_NE(drag, nullptr);
  ASSERT_EQ(drag->urls().size(), 2);
  const QUrl first = drag->urls()[0], second = drag->urls()[1];
  EXPECT_EQ(first.fileName(), QStringLiteral("Tidy Quotes.quorvane9cleaner"));
  EXPECT_EQ(second.fileName(), first.fileName());
  // Equal file names but different URLs: each file has a folder of its own, so the second does not
  // overwrite the first.
  EXPECT_NE(first, second);
  EXPECT_EQ(dragFolderOf(first), dragFolderOf(second));
  // Both files are read only after both were written. Had one replaced the other, one of the
  // comparisons below would fail. The URLs follow the row order, Fix Dashes first.
  const auto firstRead = platform::readPropertyList(fileBytes(first));
  const auto secondRead = platform::readPropertyList(fileBytes(second));
  ASSERT_TRUE(firstRead.ok() && secondRead.ok());
  EXPECT_EQ(firstRead.value(), Value(sample.library()->cleaner(sample.fixDashes)->dictionary()));
  EXPECT_EQ(secondRead.value(), Value(sample.library()->cleaner(sample.tidyQuotes)->dictionary()));
}

// The page is built by hand without a coordinator, so nothing supplies the export logic. It can
// still be filled with rows, but row 6, which gives a file in the tests above, yields no export
// infos and no drag.
TEST(LibraryExportController, WithoutExportLogicExportsAndDragsNothing) {
  test::SampleLibrary sample;
  LibraryExportController page;
  page.setDataSource(librarySectionRows(sample.library()));
  page.refresh();
  EXPECT_TRUE(page.exportInfos({6}).empty());
  EXPECT_EQ(page.dragData({6}), nullptr);
}

}  // namespace
}  // namespace qv::library_window
