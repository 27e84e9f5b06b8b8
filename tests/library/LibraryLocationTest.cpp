/*
 * Checks where the main library lives on disk and how a library of the older layout gets there.
 * That layout had a plain file at the path now used by the folder, so the file has to step aside
 * under another name before the folder can be created and the file moved in. A file left aside by
 * an interrupted run is picked up by the next prepare(). Each test has its own temporary data
 * home.
 */
#include "library/LibraryLocation.h"

#include <gtest/gtest.h>

#include "LibraryTestSupport.h"
#include "library/MyLibrary.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class LibraryLocationTest : public ::testing::Test {
 protected:
  fs::path support() const { return home.root() / "Quorvane"; }
  fs::path container() const { return support() / "quorvane9.quorvane9data"; }
  fs::path aside() const { return support() / "quorvane9.quorvane9Lib"; }
  fs::path mainFile() const { return container() / "main0090.quorvane9Lib"; }
  // A false result from writeFileAtomically means success. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void write(const fs::path& file, const std::string& bytes) const {
    fs::create_directories(file.parent_path());
    ASSERT_FALSE(platform::writeFileAtomically(file, bytes));
  }
  static std::string contents(const fs::path& file) { return platform::readFile(file).value_or("<none>"); }

  testing::TemporaryDataHome home;
};

TEST_F(LibraryLocationTest, MovesALibraryOfTheOlderLayoutIntoTheFolder) {
  struct Case {
    const char* what;
    std::optional<std::string> plainContainer;  // a plain file named like the folder
    std::optional<std::string> asideFile;       // left by a migration that was cut short
    std::optional<std::string> existingMain;
    std::string mainAfter;
    std::optional<std::string> asideAfter;
  };
  // In the last case the library in use wins: main keeps CURRENT, and the file left aside is
  // neither moved over it nor deleted.
  const Case cases[] = {
      {"fresh", {}, {}, {}, "<none>", {}},
      {"older layout", "OLD BYTES", {}, {}, "OLD BYTES", {}},
      {"interrupted migration", {}, "OLD BYTES", {}, "OLD BYTES", {}},
      {"library folder already in use", {}, "OLD BYTES", "CURRENT", "CURRENT", "OLD BYTES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one data home, so files of the previous case must go first.
    fs::remove_all(support());
    if (c.plainContainer) write(container(), *c.plainContainer);
    if (c.asideFile) write(aside(), *c.asideFile);
    if (c.existingMain) write(mainFile(), *c.existingMain);
    for (int run = 0; run < 2; ++run) {  // a second run changes nothing
      auto prepared = LibraryLocation::prepare();
      ASSERT_TRUE(prepared);
      EXPECT_TRUE(prepared->ready);
      EXPECT_EQ(prepared->folder, container());
      EXPECT_EQ(prepared->file, mainFile());
      EXPECT_TRUE(fs::is_directory(container()));
      EXPECT_EQ(contents(mainFile()), c.mainAfter);
      EXPECT_EQ(fs::exists(aside()), c.asideAfter.has_value());
      if (c.asideAfter) {
        EXPECT_EQ(contents(aside()), *c.asideAfter);
      }
    }
  }
}

TEST_F(LibraryLocationTest, AnOlderLibraryThatCannotBeMovedStaysWhereItIs) {
  write(container(), "OLD BYTES");
  write(aside() / "occupied", "x");  // a folder in the way of the rename
  platform::Log::Capture log;
  auto prepared = LibraryLocation::prepare();
  ASSERT_TRUE(prepared);
  // A location still comes back, but marked not ready, since the old file occupies the folder's
  // path.
  EXPECT_FALSE(prepared->ready);
  EXPECT_EQ(contents(container()), "OLD BYTES");
  ASSERT_EQ(log.outLines().size(), 2u);  // the rename's reason, then the folder's
  EXPECT_TRUE(log.outLines()[1].starts_with("Error creating database file: ")) << log.outLines()[1];

  // Here a plain file blocks the parent folder itself, and prepare() gives no location at all.
  write(home.root() / "blocked" / "Quorvane", "a file where Application Support should be");
  setenv("XDG_DATA_HOME", (home.root() / "blocked").c_str(), 1);
  EXPECT_FALSE(LibraryLocation::prepare());
  EXPECT_EQ(log.outLines().back(), "fileInApplicationSupportDirectory:quorvane9.quorvane9data failed!");
}

TEST_F(LibraryLocationTest, TheMainLibraryLoadsALibraryOfTheOlderLayout) {
  auto cleaner = QV9Cleaner::make();
  cleaner->setName(u"Kept");
  {
    // Saving under another name and renaming onto the folder's path produces a real library in the
    // older layout. The block ends the writer's life before its file is moved.
    MyLibrary old(home.root() / "old");
    old.add({cleaner}, {});
    ASSERT_TRUE(old.save());
  }
  fs::create_directories(support());
  fs::rename(home.root() / "old", container());
  // No path is given, so load() has to find and migrate the file itself.
  MyMainLibrary library;
  library.load();
  ASSERT_TRUE(library.cleaner(cleaner->uuid()));
  EXPECT_EQ(library.cleaner(cleaner->uuid())->name(), u"Kept");
  EXPECT_FALSE(fs::exists(aside()));
}

}  // namespace
}  // namespace qv
