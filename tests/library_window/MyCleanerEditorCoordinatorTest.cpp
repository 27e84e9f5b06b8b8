/*
 * Checks when a cleaner's page writes its changes back and whom it tells. The tests open a
 * coordinator on a sample library, edit the library's own cleaner in place, call finish() and then
 * look for a written file, posted notices, alerts and calls on the fake page and parent. Whether a
 * write is due depends on the cleaner's state when the page was opened or last saved, so
 * forgetFile() is called before the steps whose writes matter.
 */
#include "library_window/MyCleanerEditorCoordinator.h"

#include <gtest/gtest.h>

#include <fstream>

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "cleaner_editor/CleanerEditorController.h"
#include "library_window/PropertiesController.h"
#include "platform/NotificationCenter.h"
#include "support/FakeAlertPresenter.h"
#include "support/SampleLibrary.h"
#include "support/Screenshot.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {
namespace {

// Stands in for the cleaner editor: shows the loaded cleaner's name and counts what it is told.
class FakeEditorPage : public QWidget, public cleaner_editor::CleanerEditorPage {
 public:
  QWidget* view() override { return this; }
  // A null cleaner is a valid argument and shows "No cleaner". The layout is installed on the page
  // itself, and a QWidget keeps its first layout, so one page serves one load.
  void loadCleaner(const CleanerRecordPtr& cleaner) override {
    ++loads;
    loaded = cleaner;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(cleaner ? QString::fromStdU16String(cleaner->name()) : QStringLiteral("No cleaner")));
  }
  // Lets the tests see that a change of properties reaches the open page.
  void nameDidChange() override { ++renames; }
  int loads = 0;
  int renames = 0;
  CleanerRecordPtr loaded;
};

// Records only requests to reload the navigation list; the other requests are accepted and
// dropped.
class FakeParent : public LibraryEditorParent {
 public:
  void addNewCleaner() override {}
  void addNewGroup() override {}
  void selectItem(const std::optional<String>&) override {}
  void reloadNavigationList() override { ++reloads; }
  int reloads = 0;
};

// Counts a notice of the default centre.
class NoticeCounter {
 public:
  // The handler captures this, so the counter must stay at one address while it observes. Passing
  // an object narrows the count to notices about that object.
  explicit NoticeCounter(StringView name, const void* object = nullptr)
      : observation_(platform::NotificationCenter::defaultCenter().addObserver(
            String(name), [this](const platform::Notification&) { ++count; }, object)) {}
  int count = 0;

 private:
  // Declared after count, so it is destroyed first and the handler cannot touch a dead counter.
  platform::NotificationCenter::Observation observation_;
};

class MyCleanerEditorCoordinatorTest : public ::testing::Test {
 protected:
  // Building the sample may already have produced a file; forgetting it makes fileWritten() speak
  // only of later writes.
  void SetUp() override { sample.forgetFile(); }

  // Parent, presenter and uuid are set before start(), which loads the cleaner into the page. The
  // factory also stores the new page in the fixture, so page refers to the one opened last. The
  // caller owns the coordinator.
  std::unique_ptr<MyCleanerEditorCoordinator> open(const String& uuid) {
    auto coordinator = std::make_unique<MyCleanerEditorCoordinator>(navigation, sample.library(), [this] {
      page = new FakeEditorPage;
      return page;
    });
    coordinator->setParentCoordinator(&parent);
    coordinator->setAlertPresenter(alerts);
    coordinator->setCleanerID(uuid);
    coordinator->start();
    return coordinator;
  }
  // Looked up by uuid on each call, so it still finds the cleaner after a rename.
  CleanerRecordPtr tidy() const { return sample.library()->cleaner(sample.tidyQuotes); }

  // The coordinators returned by open() are locals of the test bodies, so they are gone before
  // these members, which they refer to.
  test::SampleLibrary sample;
  ui::QVNavigationController navigation{new QWidget};
  FakeParent parent;
  FakeAlertPresenter alerts;
  FakeEditorPage* page = nullptr;
};

TEST_F(MyCleanerEditorCoordinatorTest, WritesBackOnlyWhenTheCleanerChanged) {
  NoticeCounter updates(LibraryDidChangeNotification, sample.library().get());
  auto first = open(sample.tidyQuotes);
  EXPECT_EQ(navigation.topViewController(), page);
  EXPECT_EQ(page->loaded, tidy());  // the library's own object, edited in place
  EXPECT_EQ(first->title(), u"Tidy Quotes");
  tidy()->coreAction()->children()[0]->setHeight(80);  // a resized row is no edit
  // With nothing to write, finish() neither posts a notice nor saves, and the coordinator can be
  // finished again later.
  first->finish();
  EXPECT_EQ(updates.count, 0);
  EXPECT_FALSE(sample.fileWritten());

  // A changed parameter is a real edit: the next finish() posts one notice, writes the file and
  // leaves the library with no pending changes.
  tidy()->coreAction()->children()[0]->setParamValue(Value(u"'"), u"find");
  first->finish();
  EXPECT_EQ(updates.count, 1);
  EXPECT_TRUE(sample.fileWritten());
  EXPECT_FALSE(sample.library()->contentsChanged());

  // A new page starts from the saved state.
  sample.forgetFile();
  auto second = open(sample.tidyQuotes);
  second->finish();
  EXPECT_EQ(updates.count, 1);
  EXPECT_FALSE(sample.fileWritten());
  EXPECT_TRUE(alerts.presented().empty());
}

TEST(MyCleanerEditorCoordinator, LeavingTheRealEditorOfACleanerReadFromTheFileWritesNothing) {
  // A cleaner read from the file keeps its actions unread until the editor shows them; building
  // them is no edit.
  test::SampleLibrary sample;
  // A second library on the same file, since the cleaners in the sample's own library were not
  // read from disk.
  auto library = std::make_shared<MyLibrary>(sample.file());
  library->load();
  sample.forgetFile();
  ui::QVNavigationController navigation{new QWidget};
  MyCleanerEditorCoordinator coordinator(navigation, library, [] { return new cleaner_editor::CleanerEditorController; });
  coordinator.setCleanerID(sample.tidyQuotes);
  coordinator.start();
  ASSERT_NE(coordinator.mainController(), nullptr);
  // Asking for the children ensures that the actions have been built before finish() looks for
  // changes; otherwise the test would not cover that case.
  EXPECT_EQ(coordinator.editCleaner()->coreAction()->children().size(), 2U);
  coordinator.finish();
  EXPECT_FALSE(sample.fileWritten());
}

TEST_F(MyCleanerEditorCoordinatorTest, NeverStoresACleanerDeletedWhileItsPageIsOpen) {
  auto coordinator = open(sample.stripTags);
  coordinator->editCleaner()->setInfoComment(u"edited");
  // The coordinator still holds the edited cleaner at this point, so finish() has a change in hand
  // but no item in the library to store it in.
  sample.library()->removeItem(sample.stripTags);
  coordinator->finish();
  EXPECT_EQ(sample.library()->cleaner(sample.stripTags), nullptr);
  EXPECT_FALSE(sample.fileWritten());
}

TEST_F(MyCleanerEditorCoordinatorTest, AnUnknownCleanerShowsThePlaceholderAndWritesNothing) {
  auto coordinator = open(u"no-such-uuid");
  EXPECT_EQ(page->loads, 1);
  EXPECT_EQ(page->loaded, nullptr);
  EXPECT_EQ(coordinator->title(), u"??");
  coordinator->titleClicked(&navigation);
  EXPECT_EQ(coordinator->propertiesController(), nullptr);
  coordinator->finish();
  EXPECT_FALSE(sample.fileWritten());
}

TEST_F(MyCleanerEditorCoordinatorTest, AFailedSaveKeepsTheChangesAndTellsTheUserOnce) {
  // The library's folder is replaced by a plain file, so no save can succeed.
  const std::filesystem::path folder = sample.file().parent_path();
  std::filesystem::remove_all(folder);
  { std::ofstream(folder.string()) << "in the way"; }
  auto coordinator = open(sample.fixDashes);
  coordinator->editCleaner()->setInfoComment(u"edited");
  coordinator->finish();
  // The first save failed, so the change is still pending and this call meets the same failure. It
  // must not raise a second alert.
  coordinator->finish();
  EXPECT_TRUE(sample.library()->contentsChanged());
  ASSERT_EQ(alerts.presented().size(), 1U);
  EXPECT_EQ(alerts.presented()[0].messageText, QStringLiteral("The library could not be saved."));
  // Puts a folder back in place before the fixture is torn down.
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
}

TEST_F(MyCleanerEditorCoordinatorTest, ThePropertiesPopoverAppliesChangedValuesWhenItCloses) {
  NoticeCounter updates(LibraryDidChangeNotification, sample.library().get());
  NoticeCounter titleChanges(MyLibraryTitleChangedNotification);
  auto coordinator = open(sample.tidyQuotes);
  navigation.show();
  coordinator->titleClicked(&navigation);
  PropertiesController* popover = coordinator->propertiesController();
  ASSERT_NE(popover, nullptr);
  EXPECT_TRUE(popover->isVisible());
  // The popover starts from the cleaner's current values. The author is read from the cleaner
  // because the test does not fix it.
  EXPECT_EQ(popover->properties(),
            (CleanerProperties{sample.tidyQuotes, u"Tidy Quotes", tidy()->info().author, u"Straightens quotes", u""}));
  saveScreenshot(*popover, QStringLiteral("MyCleanerEditorCoordinator-Properties"), popover->sizeHint());

  popover->commentField().setPlainText(QStringLiteral("Curly quotes"));
  // Closing is what applies the values. Although only the comment changed, the library notice, the
  // title notice, the parent's reload and the page's rename call each happen once.
  popover->hide();
  EXPECT_EQ(tidy()->comment(), u"Curly quotes");
  EXPECT_EQ(updates.count, 1);
  EXPECT_EQ(titleChanges.count, 1);
  EXPECT_EQ(parent.reloads, 1);
  EXPECT_EQ(page->renames, 1);
  EXPECT_FALSE(sample.fileWritten());  // the file waits for the next finish
  coordinator->finish();
  EXPECT_TRUE(sample.fileWritten());

  // Unchanged values run nothing.
  coordinator->titleClicked(&navigation);
  // The start and end values are equal, so the title count stays at 1.
  coordinator->propertiesController()->hide();
  EXPECT_EQ(titleChanges.count, 1);
}

TEST_F(MyCleanerEditorCoordinatorTest, ARenameInTheOutlineRenamesTheCleanerAsThePopoverWould) {
  NoticeCounter titleChanges(MyLibraryTitleChangedNotification);
  auto coordinator = open(sample.tidyQuotes);
  coordinator->rename(u"Curly Quotes");
  EXPECT_EQ(tidy()->name(), u"Curly Quotes");
  // A rename passes the other properties through unchanged.
  EXPECT_EQ(tidy()->comment(), u"Straightens quotes");
  EXPECT_EQ(coordinator->title(), u"Curly Quotes");
  EXPECT_EQ(titleChanges.count, 1);
  EXPECT_EQ(parent.reloads, 1);
  EXPECT_EQ(page->renames, 1);
}

TEST_F(MyCleanerEditorCoordinatorTest, ARecordOfAnotherUuidChangesNoFieldButStillAnnounces) {
  NoticeCounter titleChanges(MyLibraryTitleChangedNotification);
  auto coordinator = open(sample.tidyQuotes);
  const CleanerProperties start{sample.tidyQuotes, u"Tidy Quotes", tidy()->info().author, u"Straightens quotes", u""};
  CleanerProperties other = start;
  // The end record names another cleaner, so its version "2" is not stored and the version stays
  // empty. The title notice and the reload go out regardless.
  other.uuid = u"another";
  other.version = u"2";
  coordinator->applyProperties(start, other);
  EXPECT_EQ(tidy()->info().version, u"");
  EXPECT_EQ(titleChanges.count, 1);
  EXPECT_EQ(parent.reloads, 1);
}

}  // namespace
}  // namespace qv::library_window
