/*
 * Checks deletion from the library: the wording of the question, the optional backup before it,
 * and what happens when that backup fails. confirmRemove shows the page an alert, and the page's
 * answer decides whether anything is removed and whether a backup is made first. The scripted page
 * answers inside the call, so the library, the Backups folder and the page's counters can be
 * checked right afterwards. A successful removal ends in refresh, a failed backup in backupFailed
 * with the items still there.
 */
#include "library/MyLibraryRemoveCoordinator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "LibraryTestSupport.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "platform/Zip.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Answers every alert as scripted and keeps the alerts it was shown.
class FakeRemovePage : public LibraryRemovePage {
 public:
  // The first flag says to delete, the second to back up first. {false, true} is therefore Cancel
  // with the backup option left on, and it must do nothing.
  RemovalAnswer answer;
  std::vector<RemovalAlert> alerts;
  int refreshes = 0;
  int backupFailures = 0;

  void confirm(const RemovalAlert& alert, std::function<void(RemovalAnswer)> done) override {
    alerts.push_back(alert);
    done(answer);
  }
  void refresh() override { ++refreshes; }
  void backupFailed() override { ++backupFailures; }
};

TEST(RemovalAlert, ListsTheNamesInQuotationMarks) {
  struct Case {
    std::vector<String> names;
    String text;
  };
  const Case cases[] = {
      {{u"Email Reply"}, u"“Email Reply”"},
      {{u"Tidy", u"Say \"hi\""}, u"“Tidy”, “Say \"hi\"”"},
      {{}, u""},
      {{u""}, u"“”"},
      {{u"back\\slash"}, u"“back\\slash”"},
      {{u"a\nb\tc\rd"}, u"“a\\nb\\tc\\rd”"},
      {{String(u"nul\0", 4) + u"\x1B\x7F\x85"}, u"“nul\\0\\u{1B}\\u{7F}\\u{85}”"},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedNames(c.names), c.text) << toUtf8(c.text);
}

TEST(RemovalAlert, AsksForOneItemOrForItems) {
  const EditorNavItem tidy{EditorNavType::cleaner, u"Tidy", u"C-1"};
  const EditorNavItem group{EditorNavType::groups, u"Say \"hi\"", u"G-1"};
  const RemovalAlert one = RemovalAlert::forItems({tidy});
  EXPECT_EQ(one.message, u"Delete Item?");
  EXPECT_EQ(one.informativeText, u"“Tidy”");
  EXPECT_EQ(one.deleteButton, u"Delete");
  EXPECT_EQ(one.cancelButton, u"Cancel");
  EXPECT_EQ(one.backupOptionTitle, u"Backup MyLibrary before deleting");
  EXPECT_TRUE(one.backupOptionOn);
  const RemovalAlert two = RemovalAlert::forItems({tidy, group});
  EXPECT_EQ(two.message, u"Delete Items?");
  EXPECT_EQ(two.informativeText, u"“Tidy”, “Say \"hi\"”");
  // The singular is used for exactly one item, so an empty list gets the plural as well.
  EXPECT_EQ(RemovalAlert::forItems({}).message, u"Delete Items?");
}

class MyLibraryRemoveCoordinatorTest : public ::testing::Test {
 protected:
  MyLibraryRemoveCoordinatorTest() {
    tidy->setName(u"Tidy");
    library.add({tidy, keep}, {std::make_shared<MyGroup>(u"G", u"G-1")});
    // A backup needs a library file on disk to archive. EXPECT is used because the ASSERT macros
    // cannot return from a constructor.
    EXPECT_TRUE(library.save());
    coordinator.setPage(&page);
  }
  std::vector<EditorNavItem> chosen() const {
    return {{EditorNavType::cleaner, u"Tidy", tidy->uuid()}, {EditorNavType::groups, u"G", u"G-1"}};
  }
  // Opening a directory iterator on a missing folder throws, so a folder that was never created
  // counts as zero backups.
  size_t backupCount() const {
    if (!fs::exists(home.backups())) return 0;
    return std::distance(fs::directory_iterator(home.backups()), fs::directory_iterator());
  }

  // Must come before the library: the main library file lies under this temporary home, and the
  // home has to be in place when its path is worked out.
  testing::TemporaryDataHome home;
  CleanerRecordPtr tidy = QV9Cleaner::make();
  CleanerRecordPtr keep = QV9Cleaner::make();
  MyMainLibrary library;
  FakeRemovePage page;
  MyLibraryRemoveCoordinator coordinator{&library};
};

TEST_F(MyLibraryRemoveCoordinatorTest, TheAnswerDecidesTheBackupAndTheRemoval) {
  struct Case {
    RemovalAnswer answer;
    size_t backups;
    bool removed;
  };
  const Case cases[] = {
      {{false, true}, 0, false},  // Cancel: nothing, not even a backup
      {{true, false}, 0, true},
      {{true, true}, 1, true},
  };
  for (const Case& c : cases) {
    // The second case really removes both items, so the third would have nothing to delete without
    // putting them back.
    library.add({tidy}, {std::make_shared<MyGroup>(u"G", u"G-1")});
    ASSERT_TRUE(library.save());
    // Makes the count belong to one case. It also leaves exactly one archive after the last case,
    // which the check below the loop opens.
    fs::remove_all(home.backups());
    page.answer = c.answer;
    coordinator.confirmRemove(chosen());
    EXPECT_EQ(backupCount(), c.backups);
    EXPECT_EQ(!library.containsItem(tidy->uuid()), c.removed);
    EXPECT_EQ(!library.containsItem(u"G-1"), c.removed);
    EXPECT_TRUE(library.containsItem(keep->uuid()));
  }
  // The backup holds the file as it was before the removal.
  ASSERT_EQ(backupCount(), 1u);
  const fs::path archive = fs::directory_iterator(home.backups())->path();
  EXPECT_EQ(platform::Zip::list(archive), (std::vector<std::string>{"main0090.quorvane9Lib"}));
  // The option was turned off in an earlier answer, yet every alert starts with it on.
  ASSERT_EQ(page.alerts.size(), 3u);
  for (const RemovalAlert& alert : page.alerts) EXPECT_TRUE(alert.backupOptionOn);
  // The two deletions refresh the page, the Cancel does not.
  EXPECT_EQ(page.refreshes, 2);
}

TEST_F(MyLibraryRemoveCoordinatorTest, AFailedBackupRemovesNothing) {
  fs::create_directories(home.backups().parent_path());
  // A plain file at the folder's path keeps the folder from being created, so the backup fails.
  // The parent has to exist first, or this file could not be written either.
  std::ofstream(home.backups()) << "a file where the Backups folder should be";
  platform::Log::Capture log;
  EXPECT_FALSE(coordinator.remove(chosen(), true));
  EXPECT_TRUE(library.containsItem(tidy->uuid()));
  EXPECT_TRUE(library.containsItem(u"G-1"));
  EXPECT_EQ(page.refreshes, 0);
  EXPECT_EQ(page.backupFailures, 1);
  EXPECT_EQ(log.outLines().back(), "The library could not be backed up, so nothing was deleted.");

  // A library without a file has nothing to back up, so asking for a backup blocks the removal and
  // declining it lets the removal through. No page is set here, so both outcomes must also work
  // without one.
  MyLibrary withoutFile(std::nullopt);
  withoutFile.add({QV9Cleaner::make()}, {});
  MyLibraryRemoveCoordinator noFile(&withoutFile);
  EXPECT_FALSE(noFile.remove(withoutFile.navItems(LibraryItemType::cleaner), true));
  EXPECT_EQ(withoutFile.cleaners().items().size(), 1u);
  EXPECT_TRUE(noFile.remove(withoutFile.navItems(LibraryItemType::cleaner), false));
  EXPECT_TRUE(withoutFile.cleaners().items().empty());
}

TEST_F(MyLibraryRemoveCoordinatorTest, DeletingWithNoRowChosenStillMakesTheBackup) {
  page.answer = {true, true};
  // With nothing to remove, the alert still appears with an empty list of names, and the backup
  // follows the answer alone. Both cleaners stay.
  coordinator.confirmRemove({});
  EXPECT_EQ(page.alerts.back().informativeText, u"");
  EXPECT_EQ(backupCount(), 1u);
  EXPECT_EQ(library.cleaners().items().size(), 2u);
}

}  // namespace
}  // namespace qv
