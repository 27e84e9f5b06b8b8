/*
 * Runs the library database against real files in a temporary home, from startup through edits to
 * saving. Startup settles where the library lives, moves an older single file into the folder
 * layout, loads the entries and posts a notice. Updates and removals then change the entries in
 * memory, and an update with autoSave writes the whole set to disk. The fixture builds library
 * files, reads them back independently of the database and counts the notices, so memory, file and
 * notifications can be compared at each step.
 */
#include "library/QVDatabase.h"

#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Member order matters: the home is created before the database and destroyed after it, and the
// observation comes last because its callback uses the database and the counter.
class QVDatabaseTest : public ::testing::Test {
 protected:
  QVDatabaseTest()
      : observation_(platform::NotificationCenter::defaultCenter().addObserver(
            String(QVDatabaseDidReadNotification), [this](const platform::Notification& notice) {
              // Some tests start further databases in the same process; comparing the sender keeps
              // their notices out of this count.
              if (notice.object == &database) ++notices;
            })) {}
  // The stored bookmark lives in the standard defaults, outside this object, so it is removed here
  // to keep it from redirecting the database of a later test.
  ~QVDatabaseTest() override { platform::UserDefaults::standard()->remove(QVPrefKey::AppDatabaseBookmark.string()); }

  fs::path support() const { return home.root() / "Quorvane"; }
  // In the older layout this same path is the library file itself; after startup it is a folder
  // that holds the library file.
  fs::path container() const { return support() / "quorvane9.quorvane9data"; }
  fs::path libraryFile() const { return container() / "main0090.quorvane9Lib"; }
  // The write returns an error value, so false means success. A failed ASSERT leaves only this
  // helper, and the calling test carries on.
  void writeLibrary(const Value& top) const {
    fs::create_directories(container());
    ASSERT_FALSE(platform::writeFileAtomically(libraryFile(), platform::writeBinaryPropertyList(top)));
  }
  static Value entryNamed(const String& name) { return Value(Value::Dictionary{{u"name", Value(name)}}); }
  static Value library(Value::Dictionary cleaners, Value::Dictionary groups) {
    return Value(Value::Dictionary{{u"version", Value(2)},
                                   {u"min_required", Value(u"9.0")},
                                   {u"contents", Value(Value::Dictionary{{u"cleaners", Value(std::move(cleaners))},
                                                                         {u"groups", Value(std::move(groups))}})}});
  }
  // The file's "contents" as read back; None when the file is missing or unreadable.
  Value fileContents() const {
    auto bytes = platform::readFile(libraryFile());
    if (!bytes) return Value();
    auto read = platform::readPropertyList(*bytes);
    if (!read || !read.value().dictionary()) return Value();
    const Value::Dictionary& top = *read.value().dictionary();
    EXPECT_EQ(top.at(u"version"), Value(2));
    EXPECT_EQ(top.at(u"min_required"), Value(u"9.0"));
    return top.at(u"contents");
  }
  // Sorting makes the expected lists independent of the order in which the database returns its
  // entries.
  static std::vector<String> names(const std::vector<Value::Dictionary>& entries) {
    std::vector<String> found;
    for (const auto& entry : entries) found.push_back(entry.at(u"name").stringOr());
    std::sort(found.begin(), found.end());
    return found;
  }

  testing::TemporaryDataHome home;
  QVDatabase database;
  int notices = 0;

 private:
  platform::NotificationCenter::Observation observation_;
};

TEST_F(QVDatabaseTest, StartupMovesAnOlderLibraryFileIntoTheFolderOnce) {
  fs::create_directories(support());
  ASSERT_FALSE(platform::writeFileAtomically(
      container(), platform::writeBinaryPropertyList(library({{u"C-1", entryNamed(u"Old")}}, {}))));
  // The bytes are kept so that the move can be checked as an exact one, with no decoding and
  // rewriting on the way.
  const std::string oldBytes = *platform::readFile(container());
  database.startup();
  EXPECT_TRUE(fs::is_directory(container()));
  EXPECT_EQ(platform::readFile(libraryFile()), oldBytes);
  // This sibling name is the stop on the way: the file steps aside to it, the folder takes the old
  // path, and the file moves in. Nothing may be left there.
  EXPECT_FALSE(fs::exists(support() / "quorvane9.quorvane9Lib"));
  EXPECT_EQ(names(database.cleanersList()), std::vector<String>{u"Old"});
  EXPECT_TRUE(database.initialized());
  EXPECT_EQ(notices, 1);
  database.startup();
  EXPECT_EQ(notices, 1);  // a second startup does nothing
  database.read();
  database.read();
  // Unlike startup, read() does its work and posts on repeated calls: one notice from startup plus
  // two reads makes 3.
  EXPECT_EQ(notices, 3);
}

TEST_F(QVDatabaseTest, TheLocationIsTheFolderUnlessABookmarkIsStored) {
  database.startup();
  EXPECT_EQ(database.databaseURL(), Url{fromUtf8("file://" + container().string())});
  EXPECT_FALSE(database.securityURL());

  QVPreferences::setBookmarkURL(Url{u"file:///home/me/Shared%20Library"}, QVPrefKey::AppDatabaseBookmark.string());
  // A second database is needed because the first has already started, and another startup on it
  // would do nothing.
  QVDatabase bookmarked;
  bookmarked.startup();
  EXPECT_EQ(bookmarked.databaseURL(), Url{u"file:///home/me/Shared%20Library"});
  EXPECT_TRUE(bookmarked.securityURL());
  ASSERT_TRUE(bookmarked.libStorage());  // the entries still come from the library folder
  EXPECT_EQ(bookmarked.libStorage()->fileURL(), libraryFile());
}

// Saving updates write the entries the file held along with the new ones: the store loads first.
TEST_F(QVDatabaseTest, UpdatesKeepTheEntriesTheFileHeld) {
  writeLibrary(library({{u"C-1", entryNamed(u"Kept cleaner")}}, {{u"G-1", entryNamed(u"Kept group")}}));
  database.startup();
  EXPECT_EQ(database.libStorage()->versionFormat(), LibraryFormat::quorvane9);
  EXPECT_EQ(names(database.groupsList()), std::vector<String>{u"Kept group"});

  // This snapshot is compared after the unsaved update and again after the removal, to show that
  // both stay in memory.
  const Value before = fileContents();
  database.updateCleanerWithUuid(u"C-2", {{u"name", Value(u"New")}}, false);
  database.updateGroupWithUuid(u"G-2", {{u"name", Value(u"New group")}}, false);
  EXPECT_EQ(names(database.cleanersList()), (std::vector<String>{u"Kept cleaner", u"New"}));
  EXPECT_EQ(fileContents(), before);  // no autoSave: the file is untouched

  database.removeGroupWithUuid(u"G-1");
  EXPECT_EQ(names(database.groupsList()), std::vector<String>{u"New group"});
  EXPECT_EQ(fileContents(), before);  // a removal alone writes nothing

  // This one save also writes the pending changes: C-1, C-2 and C-3 make 3 cleaners, and two
  // groups less the removed G-1 leave 1.
  database.updateCleanerWithUuid(u"C-3", {{u"name", Value(u"Saved")}, {u"datatype", Value(u"cleaner")}}, true);
  const Value after = fileContents();
  const Value::Dictionary& cleaners = *after.dictionary()->at(u"cleaners").dictionary();
  EXPECT_EQ(cleaners.size(), 3u);
  EXPECT_EQ(cleaners.at(u"C-1").dictionary()->at(u"name"), Value(u"Kept cleaner"));
  // The section name replaces the caller's "cleaner" on saving, and G-2, which was given no
  // datatype, gets "groups".
  EXPECT_EQ(cleaners.at(u"C-3").dictionary()->at(u"datatype"), Value(u"cleaners"));
  const Value::Dictionary& groups = *after.dictionary()->at(u"groups").dictionary();
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.at(u"G-2").dictionary()->at(u"datatype"), Value(u"groups"));
}

TEST_F(QVDatabaseTest, AFileItCouldNotLoadIsCopiedAsideBeforeASave) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cases fail at different depths: a version above the 2 that is written, bytes that don't
  // parse, and a valid file with one bad entry. In the last, C-1 is readable, yet the list stays
  // empty because loading is all or nothing.
  const Case cases[] = {
      {"newer version", platform::writeBinaryPropertyList(Value(Value::Dictionary{{u"version", Value(3)}}))},
      {"damaged", "bplist00 not really"},
      {"a section that is not all dictionaries",
       platform::writeBinaryPropertyList(library({{u"C-1", entryNamed(u"A")}, {u"C-2", Value(u"text")}}, {}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(support());
    fs::create_directories(container());
    ASSERT_FALSE(platform::writeFileAtomically(libraryFile(), c.bytes));
    QVDatabase fresh;
    fresh.startup();
    EXPECT_TRUE(fresh.cleanersList().empty());
    // Capturing starts after startup, so the single expected line belongs to the save.
    platform::Log::Capture log;
    fresh.updateCleanerWithUuid(u"C-9", {{u"name", Value(u"New")}}, true);
    ASSERT_TRUE(fs::is_directory(home.backups()));
    const fs::path kept = fs::directory_iterator(home.backups())->path();
    EXPECT_EQ(platform::readFile(kept), c.bytes);
    // The new file holds C-9 alone; what the old one contained survives only in the copy.
    EXPECT_EQ(fileContents().dictionary()->at(u"cleaners").dictionary()->size(), 1u);
    ASSERT_EQ(log.outLines().size(), 1u);
    EXPECT_EQ(log.outLines()[0], "The library file could not be loaded whole; a copy is kept at: " + kept.string());
  }
}

TEST_F(QVDatabaseTest, WithoutTheFolderItListsNothingAndIgnoresChanges) {
  fs::create_directories(support());
  ASSERT_FALSE(platform::writeFileAtomically(container(), "older library"));
  // A folder with something in it can't be replaced by renaming a file over it, so the older
  // library stays where the new folder should go.
  fs::create_directories(support() / "quorvane9.quorvane9Lib" / "occupied");  // the move aside fails
  platform::Log::Capture log;
  database.startup();
  EXPECT_FALSE(database.libStorage());
  database.updateCleanerWithUuid(u"C-1", {{u"name", Value(u"New")}}, true);
  EXPECT_TRUE(database.cleanersList().empty());
  EXPECT_EQ(platform::readFile(container()), "older library");
  // The notice is posted even though no store could be opened, so observers can't take it as proof
  // of a loaded library.
  EXPECT_EQ(notices, 1);
}

}  // namespace
}  // namespace qv
