/*
 * Checks the import page: files go in through addWithFiles(), appear as a tree with tick marks,
 * and importSelected() stores the ticked items in the library and empties the list. The fixture
 * writes two real files to a temporary folder. One holds a cleaner with the ID of Tidy Quotes, so
 * the question about replacing comes up, and a scripted prompt answers it. The page itself accepts
 * the same file twice; leaving out repeats is the coordinator's part, checked in the last test.
 */
#include "library_window/LibraryImportController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QStandardItemModel>
#include <QTreeView>
#include <QUrl>

#include <fstream>

#include "library/ExportInfo.h"
#include "library_window/MessageBoxReplacePrompt.h"
#include "library_window/MyLibraryImportCoordinator.h"
#include "platform/PropertyList.h"
#include "support/SampleLibrary.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {
namespace {

namespace fs = std::filesystem;

// Notes each alert, so a test can count the questions as well as read them. The default answer is
// false, which means skip.
class ScriptedPrompt : public ImportReplacePrompt {
 public:
  bool shouldReplace(const ImportReplaceAlert& alert) override {
    asked.push_back(alert);
    return answer;
  }
  bool answer = false;
  std::vector<ImportReplaceAlert> asked;
};

ExportInfo cleanerInfo(const CleanerRecordPtr& cleaner) {
  return {cleaner->name(), ExportInfo::DataType::cleaner, cleaner->dictionary()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the page reads the file.
void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

QUrl urlOf(const fs::path& file) { return QUrl::fromLocalFile(QString::fromStdString(file.string())); }

// Walks the tree depth first and indents each level by two spaces, so a flat list of strings still
// shows which row lies under which.
QStringList shownRows(const QAbstractItemModel& model, const QModelIndex& parent = {}, const QString& indent = {}) {
  QStringList rows;
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, 0, parent);
    rows << indent + index.data().toString();
    rows += shownRows(model, index, indent + QStringLiteral("  "));
  }
  return rows;
}

// `prompt` is declared before `page`, which is handed it in SetUp(), so it is destroyed after the
// page.
class LibraryImportControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A library file holding a new cleaner, a new version of Tidy Quotes and a new group, and a
    // file of one new cleaner.
    CleanerRecordPtr fresh = QV9Cleaner::make();
    fresh->setName(u"Join Lines");
    CleanerRecordPtr newer = sample.library()->cleaner(sample.tidyQuotes)->duplicate();
    // Gives the copy the ID of the cleaner already in the library. Import has to match by this ID,
    // because the names differ, and without it there would be no question about replacing.
    newer->setUuid(sample.tidyQuotes);
    newer->setName(u"Tidy Quotes v2");
    // The group is put into the library only to get its export dictionary and is removed again
    // below, so that the import meets it as a new group.
    const String groupID = sample.library()->addNewItem(LibraryItemType::group, u"Shared");
    ExportInfo group{u"Shared", ExportInfo::DataType::group,
                     sample.library()->group(groupID)->groupExportDictionary(true)};
    sample.library()->removeItem(groupID);
    writeFile(pack(), platform::writeBinaryPropertyList(Value(libraryExportDictionary({cleanerInfo(fresh), cleanerInfo(newer), group}))));
    CleanerRecordPtr single = QV9Cleaner::make();
    single->setName(u"Number Lines");
    writeFile(single_(), *cleanerFileData(cleanerInfo(single)));
    page.setReplacePrompt(prompt);
  }
  fs::path pack() const { return files.path() / "Pack.quorvane9library"; }
  fs::path single_() const { return files.path() / "Single.quorvane9cleaner"; }
  // Searches by name in the library's own list, because that is what the tests know about a
  // cleaner that came from a file.
  bool holdsCleanerNamed(StringView name) const {
    for (const EditorNavItem& item : sample.library()->navItems(LibraryItemType::cleaner))
      if (item.name == name) return true;
    return false;
  }

  test::SampleLibrary sample;
  test::TemporaryFolder files;
  ScriptedPrompt prompt;
  LibraryImportController page{sample.library()};
};

TEST_F(LibraryImportControllerTest, ListsTheFilesExpandedInTheOrderGiven) {
  // The third file does not exist. It is still listed, as a row without children, so the user can
  // see that nothing was found in it.
  page.addWithFiles({pack(), single_(), files.path() / "missing.quorvane9cleaner"});
  ASSERT_EQ(page.fileItems().size(), 3U);
  EXPECT_EQ(shownRows(*page.outlineView().model()),
            (QStringList{QStringLiteral("File: Pack.quorvane9library"), QStringLiteral("  Cleaners"),
                         QStringLiteral("    Join Lines"), QStringLiteral("    Tidy Quotes v2"), QStringLiteral("  Groups"),
                         QStringLiteral("    Shared"), QStringLiteral("File: Single.quorvane9cleaner"),
                         QStringLiteral("  Number Lines"), QStringLiteral("File: missing.quorvane9cleaner")}));
  // The first child of the first file, its Cleaners row. Checking this inner row shows that the
  // deeper levels are expanded too, not only the files.
  const QModelIndex cleaners = page.outlineView().model()->index(0, 0).model()->index(0, 0, page.outlineView().model()->index(0, 0));
  EXPECT_TRUE(page.outlineView().isExpanded(cleaners));
  // The import order: the last file first, and within a file the last row of each level first.
  std::vector<String> order;
  for (const ImportItemPtr& item : page.allItems()) order.push_back(item->name);
  // The missing file has no items, so Number Lines comes first. Then the pack is read from the
  // bottom: Groups before Cleaners, and Tidy Quotes v2 before Join Lines. A section still comes
  // ahead of its own items, and the file rows are not part of the list.
  EXPECT_EQ(order, (std::vector<String>{u"Number Lines", u"Groups", u"Shared", u"Cleaners", u"Tidy Quotes v2", u"Join Lines"}));
  page.resize(560, 420);
  saveScreenshot(page, QStringLiteral("LibraryImportController"), QSize(560, 420));
}

TEST_F(LibraryImportControllerTest, AsksOnceBeforeReplacingAndSkipsWhenTold) {
  page.addWithFiles({pack(), single_()});
  page.importSelected();
  // Only Tidy Quotes v2 matches something in the library, so the three other items go in without a
  // question.
  ASSERT_EQ(prompt.asked.size(), 1U);
  EXPECT_EQ(prompt.asked[0], ImportReplaceAlert::forCleaner(u"Tidy Quotes v2"));
  EXPECT_EQ(prompt.asked[0].messageText, u"Replace Existing Custom Cleaner");
  EXPECT_EQ(sample.library()->cleaner(sample.tidyQuotes)->name(), u"Tidy Quotes");
  EXPECT_TRUE(holdsCleanerNamed(u"Join Lines"));
  EXPECT_TRUE(holdsCleanerNamed(u"Number Lines"));
  // The list is emptied after the import even though one item was skipped.
  EXPECT_TRUE(page.fileItems().empty());
  EXPECT_EQ(page.outlineView().model()->rowCount(), 0);

  // Replacing without prompts asks nothing.
  page.setReplaceWithoutPrompts(true);
  // The scripted answer is still false, so the new name below can come only from the setting and
  // not from the prompt. The count of 1 is the question from the first import.
  page.addWithFiles({pack()});
  page.importSelected();
  EXPECT_EQ(prompt.asked.size(), 1U);
  EXPECT_EQ(sample.library()->cleaner(sample.tidyQuotes)->name(), u"Tidy Quotes v2");
}

TEST(MessageBoxReplacePrompt, AsksWithTheReplaceAndSkipButtons) {
  MessageBoxReplacePrompt prompt;
  bool answered = false;
  // shouldReplace() blocks in the box's own event loop, so the answer has to be scheduled before
  // the call. The timer fires once that loop runs and finds the box as the active modal widget.
  QTimer::singleShot(0, [&answered] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Replace Existing Custom Cleaner"));
    saveScreenshot(*box, QStringLiteral("MessageBoxReplacePrompt"), box->sizeHint());
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == QStringLiteral("Skip")) button->click();
    }
    answered = true;
  });
  EXPECT_FALSE(prompt.shouldReplace(ImportReplaceAlert::forCleaner(u"Tidy Quotes")));
  // False is also what a prompt that never showed a box could return. This check proves that the
  // box was up and the timer ran.
  EXPECT_TRUE(answered);
}

TEST_F(LibraryImportControllerTest, UntickedRowsAreNotImported) {
  page.addWithFiles({single_()});
  // The cast relies on the outline using a QStandardItemModel. It lets the test change the tick
  // mark on the item itself. The file is item 0 and Number Lines its first child.
  auto& model = static_cast<QStandardItemModel&>(*page.outlineView().model());
  QStandardItem* row = model.item(0)->child(0);
  ASSERT_TRUE(row->isCheckable());
  row->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(page.selectedItems().empty());
  const size_t before = sample.library()->navItems(LibraryItemType::cleaner).size();
  page.importSelected();
  EXPECT_EQ(sample.library()->navItems(LibraryItemType::cleaner).size(), before);
  // Files leave the list after an import even when nothing in them was ticked.
  EXPECT_TRUE(page.fileItems().empty());
}

TEST_F(LibraryImportControllerTest, DeletingAFileListedTwiceRemovesItsFirstListingOnly) {
  page.addWithFiles({pack(), single_(), pack()});
  // The two listings of the pack have the same URL, so they are told apart by their container
  // objects. That is why the pointers are kept.
  const ImportFileContainerPtr first = page.fileItems()[0];
  const ImportFileContainerPtr last = page.fileItems()[2];
  page.deleteFileItem(first);
  // Were the listing looked up by its URL, this second call would remove the last one as well.
  page.deleteFileItem(first);  // no longer listed: nothing happens
  ASSERT_EQ(page.fileItems().size(), 2U);
  EXPECT_EQ(page.fileItems()[1], last);
}

TEST_F(LibraryImportControllerTest, DropsKeepOnlyFilesOfTheImportKinds) {
  // Two folders, of which only the one with a known ending counts: the ending decides, and an
  // import kind may be a folder.
  fs::create_directory(files.path() / "plain folder");
  fs::create_directory(files.path() / "Old.quorvane9data");
  writeFile(files.path() / "notes.txt", "text");
  QMimeData drop;
  // The last URL has the right ending but is no local file, so it is left out. The two that remain
  // keep the order in which they were dropped.
  drop.setUrls({urlOf(files.path() / "plain folder"), urlOf(files.path() / "notes.txt"), urlOf(single_()),
                urlOf(files.path() / "Old.quorvane9data"), QUrl(QStringLiteral("https://example.com/a.quorvane9cleaner"))});
  EXPECT_EQ(LibraryImportController::fileListFrom(drop),
            (std::vector<fs::path>{single_(), files.path() / "Old.quorvane9data"}));
  QMimeData refused;
  refused.setUrls({urlOf(files.path() / "plain folder")});
  EXPECT_TRUE(LibraryImportController::fileListFrom(refused).empty());
}

TEST_F(LibraryImportControllerTest, TheCoordinatorHandsFilesToItsPageOnceStarted) {
  ui::QVNavigationController navigation{new QWidget};
  MyLibraryImportCoordinator coordinator(navigation, sample.library());
  // Files handed over before the start are dropped and not kept for later: the list is still empty
  // once the page exists.
  coordinator.importFiles({single_()});  // before start: nothing to hand them to
  EXPECT_EQ(coordinator.title(), u"Import");
  coordinator.start();
  ASSERT_NE(coordinator.mainController(), nullptr);
  EXPECT_EQ(navigation.topViewController(), coordinator.mainController());
  EXPECT_TRUE(coordinator.mainController()->fileItems().empty());
  coordinator.importFiles({single_()});
  EXPECT_EQ(coordinator.mainController()->fileItems().size(), 1U);
  // Handed over again (a second launch, or by another path to it) while it is listed: listed once.
  coordinator.importFiles({single_(), files.path() / "." / "Single.quorvane9cleaner", pack(), pack()});
  // Of the four paths only the pack is new. The second is the listed file written with an extra
  // "." in its path, so paths are not compared as plain text, and the pack given twice in one call
  // is also added once.
  ASSERT_EQ(coordinator.mainController()->fileItems().size(), 2U);
  EXPECT_EQ(coordinator.mainController()->fileItems()[1]->url, pack());
}

}  // namespace
}  // namespace qv::library_window
