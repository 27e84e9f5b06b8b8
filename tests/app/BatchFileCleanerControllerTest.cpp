// The batch file window driven offscreen: drops as the desktop sends them, runs, and the log.
#include "app/BatchFileCleanerController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include "app/BatchFileTableView.h"
#include "platform/DistributedNotificationCenter.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"
#include "support/TemporaryFolder.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

// Gives each test a window on the shared client with the built-in engine running, and a temporary
// folder for its files. Tests fill the list either through drop(), which sends real drag events,
// or through addPaths(), and read it back with names().
class BatchFileCleanerControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The engine is started before the window is built on the shared client.
    services_.startBuiltinEngine();
    window_ = std::make_unique<BatchFileCleanerController>(QVClient::shared());
    window_->resize(720, 560);
  }
  void TearDown() override {
    // The window was built on the shared client, so it is destroyed before that client is cleared.
    window_.reset();
    QVClient::setShared(nullptr);
  }

  // Drags the paths over the table and drops them there, as a file manager does; answers whether
  // the drag was accepted.
  bool drop(const std::vector<fs::path>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const fs::path& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path.string()));
    data.setUrls(urls);
    // Qt delivers drag and drop events of an item view to its viewport, not to the view itself.
    QWidget* viewport = window_->pathTableView().viewport();
    const QPointF where = viewport->rect().center();
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // A refused drag never leads to a drop on a real desktop, so no drop event is sent after a
    // refusal.
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(where, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    return dropped.isAccepted();
  }

  // Lists the files in the window's order, relative to the temporary folder, so that expectations
  // don't contain its changing path.
  std::vector<fs::path> names() const {
    std::vector<fs::path> names;
    for (const fs::path& file : window_->files()) names.push_back(file.lexically_relative(folder_.path()));
    return names;
  }

  test::ScopedServices services_;
  test::TemporaryFolder folder_;
  std::unique_ptr<BatchFileCleanerController> window_;
};

TEST_F(BatchFileCleanerControllerTest, DroppingAFolderListsItsTextFilesAtAnyDepth) {
  folder_.write("docs/a.txt", "a");
  folder_.write("docs/.h.txt", "hidden");
  folder_.write("docs/p.png", "\x89PNG");
  folder_.write("docs/sub/b.rtf", "{\\rtf1 b}");
  // A drag that holds nothing but a picture is refused when it enters, and the list stays empty.
  EXPECT_FALSE(drop({folder_ / "docs/p.png"}));
  EXPECT_TRUE(window_->files().empty());

  EXPECT_TRUE(drop({folder_ / "docs"}));
  // The hidden file and the picture are passed over without a refusal of the whole folder, and
  // b.rtf is found one level down.
  EXPECT_EQ(names(), (std::vector<fs::path>{"docs/a.txt", "docs/sub/b.rtf"}));
  saveScreenshot(*window_, "BatchFileCleanerController", QSize(720, 560));
}

TEST_F(BatchFileCleanerControllerTest, ListsAFileOnceHoweverOftenItArrives) {
  // Listed twice, a file would be cleaned twice in place, and "#QUOTE_TEXT" would quote it twice.
  folder_.write("docs/a.txt", "a");
  // The file arrives twice in one drop, by its own path and inside its folder. The drop is
  // accepted because it adds something, but only one row appears.
  EXPECT_TRUE(drop({folder_ / "docs/a.txt", folder_ / "docs"}));
  // "docs/./a.txt" is another spelling of a listed file, so paths can't be compared as plain text.
  // With nothing new to add, the drag is refused.
  EXPECT_FALSE(drop({folder_ / "docs/./a.txt"}));
  EXPECT_EQ(names(), std::vector<fs::path>{"docs/a.txt"});

  // Clearing also has to forget which files were seen, or the same file could not be added again.
  window_->clearAllItems();
  window_->addPaths({QString::fromStdString((folder_ / "docs").string())});
  EXPECT_EQ(names(), std::vector<fs::path>{"docs/a.txt"});
}

TEST_F(BatchFileCleanerControllerTest, TheUsersExtensionsAreAcceptedInAnyCase) {
  folder_.write("X.LOG", "x");
  folder_.write("t.csv", "1,2");
  EXPECT_FALSE(drop({folder_ / "X.LOG"}));
  // The parameters are edited in a local object and take effect when setParameters() hands them
  // back.
  BatchFileParameters parameters = window_->parameters();
  parameters.useExtensionList = true;
  // The user's list and the file names differ in case both ways: "log" has to match X.LOG, and
  // "CSV" has to match t.csv. The surplus blanks must not produce an empty extension.
  parameters.extensionListString = u"  log   CSV ";
  window_->setParameters(parameters);
  EXPECT_TRUE(drop({folder_ / "X.LOG", folder_ / "t.csv"}));
  EXPECT_EQ(names(), (std::vector<fs::path>{"X.LOG", "t.csv"}));
}

TEST_F(BatchFileCleanerControllerTest, EachControlEditsItsOption) {
  auto* cleaners = window_->findChild<QComboBox*>(QStringLiteral("cleanerName"));
  ASSERT_NE(cleaners, nullptr);
  EXPECT_EQ(cleaners->currentData().toString(), QStringLiteral("#SCRUB"));
  const auto* rows = qobject_cast<QStandardItemModel*>(cleaners->model());
  int labels = 0;
  int chosen = -1;
  for (int row = 0; row < cleaners->count(); ++row) {
    const QString token = cleaners->itemData(row).toString();
    // A label row has a text but no token. A row with neither is not counted as a label.
    if (token.isEmpty() && !cleaners->itemText(row).isEmpty()) {
      ++labels;  // a label row heads its cleaners and cannot be chosen
      EXPECT_FALSE(rows->item(row)->isEnabled()) << cleaners->itemText(row).toStdString();
    } else if (token == QStringLiteral("#REMOVE_EXTRA_SPACES")) {
      chosen = row;
    }
  }
  EXPECT_GT(labels, 0);
  ASSERT_GE(chosen, 0);
  cleaners->setCurrentIndex(chosen);
  // setCurrentIndex() does not emit activated, which Qt keeps for the user's own choice, so the
  // test sends it.
  emit cleaners->activated(chosen);
  EXPECT_EQ(window_->parameters().options.cleanerName, String(u"#REMOVE_EXTRA_SPACES"));

  auto* writeEncoding = window_->findChild<QComboBox*>(QStringLiteral("writeEncoding"));
  const int latin1 = writeEncoding->findText(QStringLiteral("Western (ISO Latin 1)"));
  ASSERT_GE(latin1, 0);
  // The current index is left alone here, so the option has to come from the row that the signal
  // carries.
  emit writeEncoding->activated(latin1);
  EXPECT_EQ(window_->parameters().options.writeEncoding, String(u"Western (ISO Latin 1)"));

  window_->findChild<QCheckBox*>(QStringLiteral("useDestinationFolder"))->setChecked(true);
  auto* folder = window_->findChild<QLineEdit*>(QStringLiteral("destFolder"));
  // The field may already hold a folder name, and typed keys would be added to it.
  folder->clear();
  QTest::keyClicks(folder, QStringLiteral("out"));
  window_->findChild<QCheckBox*>(QStringLiteral("useExtensionList"))->setChecked(true);
  QTest::keyClicks(window_->findChild<QLineEdit*>(QStringLiteral("extensionListString")), QStringLiteral("LOG"));
  EXPECT_TRUE(window_->parameters().options.useDestinationFolder);
  EXPECT_EQ(window_->parameters().options.destFolder, String(u"out"));
  // The extension is typed as "LOG" and reaches the run in lower case. It does so only because the
  // box was ticked as well.
  EXPECT_EQ(window_->parameters().runOptions().extensions, std::vector<String>{u"log"});
}

TEST_F(BatchFileCleanerControllerTest, AGroupsUpdateFromAnotherProcessRebuildsTheCleanerList) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The centre is replaced before this test builds its own window, as the fixture's window was
  // made earlier, without this connection.
  services_->distributedCenter = platform::DistributedNotificationCenter::connect(bus != nullptr ? bus : "");
  // A second connection plays the part of the other process.
  const auto sender = platform::DistributedNotificationCenter::connect(bus != nullptr ? bus : "");
  // Without a session bus the notification can't travel, so the test is skipped and does not fail.
  if (!services_->distributedCenter->isConnected() || !sender->isConnected()) GTEST_SKIP() << "no session bus";
  BatchFileCleanerController window(QVClient::shared());
  auto* cleaners = window.findChild<QComboBox*>(QStringLiteral("cleanerName"));
  // With no row chosen, currentData() is empty. Otherwise the wait below would succeed at once,
  // without any rebuild.
  cleaners->setCurrentIndex(-1);  // a rebuild shows the chosen cleaner again
  sender->post(u"QVGroupsUpdatedNotification");
  // qWaitFor() keeps the event loop running while it waits, up to five seconds, so the message can
  // be delivered.
  EXPECT_TRUE(QTest::qWaitFor([&] { return cleaners->currentData().toString() == QStringLiteral("#SCRUB"); }, 5000));
}

TEST_F(BatchFileCleanerControllerTest, RemovesOnlyTheSelectedRows) {
  folder_.write("a.txt", "a");
  folder_.write("b.txt", "b");
  folder_.write("c.txt", "c");
  window_->addPaths({QString::fromStdString(folder_.path().string())});
  // No row is selected yet, so removing must leave all three files in place.
  window_->removeItems();
  EXPECT_EQ(window_->files().size(), 3u);

  window_->pathTableView().selectRow(0);
  // The Select flag adds row 2 to the selected row 0. The two are not adjacent, so removing one
  // must not shift the other out of reach: a.txt and c.txt go and b.txt stays.
  window_->pathTableView().selectionModel()->select(window_->pathTableView().model()->index(2, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  window_->removeItems();
  EXPECT_EQ(names(), std::vector<fs::path>{"b.txt"});
}

TEST_F(BatchFileCleanerControllerTest, ARunReplacesTheLogAndShowsIt) {
  const fs::path file = folder_.write("a.txt", "a  b");
  window_->addPaths({QString::fromStdString(file.string())});
  BatchFileParameters parameters = window_->parameters();
  parameters.options.cleanerName = u"#REMOVE_EXTRA_SPACES";
  window_->setParameters(parameters);
  // The comparison of the whole log below fails if this line survives the run.
  window_->writeLog(QStringLiteral("an old line"));

  window_->processFiles();
  EXPECT_EQ(window_->currentPage(), BatchFileCleanerController::ResultsPage);
  const QStringList expected = {
      QStringLiteral("---CleanFiles---"), QStringLiteral("Cleaner: \"Remove Extra Spaces\""), QStringLiteral("Files:"),
      QStringLiteral("-: %1  [public.plain-text][r:Unicode (UTF-8)][w:Unicode (UTF-8)]").arg(QString::fromStdString(file.string())),
      QStringLiteral("--end---")};
  EXPECT_EQ(window_->logText().split(u'\n'), expected);
  // No destination folder is in use, so the file itself is rewritten, its two spaces reduced to
  // one.
  EXPECT_EQ(folder_.read("a.txt"), "a b");
  saveScreenshot(*window_, "BatchFileCleanerController-log", QSize(720, 560));

  // 7 is no page of the window and must leave the current one showing.
  window_->tabPressed(7);
  EXPECT_EQ(window_->currentPage(), BatchFileCleanerController::ResultsPage);
  window_->tabPressed(BatchFileCleanerController::FileListPage);
  EXPECT_EQ(window_->currentPage(), BatchFileCleanerController::FileListPage);
}

TEST_F(BatchFileCleanerControllerTest, ALongLogLineScrollsInsteadOfWrapping) {
  window_->showResults();
  // The view gets its real width only when shown, and the pending events are processed before the
  // line is measured against it.
  window_->show();
  window_->writeLog(QString(500, u'x'));
  QApplication::processEvents();
  QPlainTextEdit& log = window_->resultsTextView();
  // One layout line means that the 500 characters were not wrapped, and the scroll range shows
  // that they run past the edge.
  EXPECT_EQ(log.document()->firstBlock().layout()->lineCount(), 1);
  EXPECT_GT(log.horizontalScrollBar()->maximum(), 0);
}

// The pixels of the hint's grey in the middle band of the table.
int hintPixels(BatchFileTableView& table) {
  const QImage image = table.viewport()->grab().toImage();
  int count = 0;
  // Only the middle third is read, rows 100 to 199 of an image 300 high, which leaves out the
  // first file row at the top.
  for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Grey has nearly equal red and blue: 120 and 124 count, 120 and 140 do not. A light
      // background of 240 fails the first test.
      if (pixel.red() < 200 && std::abs(pixel.red() - pixel.blue()) < 8) ++count;
    }
  }
  return count;
}

TEST_F(BatchFileCleanerControllerTest, AnEmptyListShowsTheHintUntilAFileIsAdded) {
  window_->show();
  BatchFileTableView& table = window_->pathTableView();
  // More than a few stray pixels are asked for, so that a line of text must really be there.
  EXPECT_GT(hintPixels(table), 100);
  saveScreenshot(*window_, "BatchFileTableView", QSize(720, 560));

  window_->addPaths({QString::fromStdString(folder_.write("a.txt", "a").string())});
  // Not one grey pixel may remain, so the hint has to vanish as soon as the list has a row.
  EXPECT_EQ(hintPixels(table), 0);
}

}  // namespace
}  // namespace qv::app
