#include "platform/FileIO.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

class FileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv-fileio-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

// Names are claimed by the exclusive create alone: a taken name moves on to the next number, a
// failure stops at once, and no free name in the attempts gives nothing.
TEST_F(FileIOTest, AUniqueNameIsTheFirstOneTheExclusiveCreateClaims) {
  const auto create = [](const fs::path& path) {
    const int file = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    if (file >= 0) {
      close(file);
      return NameAttempt::made;
    }
    return errno == EEXIST ? NameAttempt::nameTaken : NameAttempt::failed;
  };
  EXPECT_EQ(makeUniquelyNamed(root_, "copy", ".txt", create), root_ / "copy.txt");
  EXPECT_EQ(makeUniquelyNamed(root_, "copy", ".txt", create), root_ / "copy 2.txt");
  EXPECT_EQ(makeUniquelyNamed(root_, "copy", ".txt", create, 2), std::nullopt);
  int tries = 0;
  EXPECT_EQ(makeUniquelyNamed(root_, "other", "", [&tries](const fs::path&) { ++tries; return NameAttempt::failed; }),
            std::nullopt);
  EXPECT_EQ(tries, 1);
}

// A write through links replaces the last target in its own folder, with its mode, and keeps
// every link; a loop of links is refused and changes nothing.
TEST_F(FileIOTest, WritesThroughSymbolicLinksAndKeepsThem) {
  fs::create_directories(root_ / "real");
  ASSERT_FALSE(writeFileAtomically(root_ / "real" / "file", "old"));
  ::chmod((root_ / "real" / "file").c_str(), 0600);
  fs::create_symlink("real/file", root_ / "middle");
  fs::create_symlink(root_ / "middle", root_ / "link");
  ASSERT_FALSE(writeFileAtomically(root_ / "link", "new"));
  EXPECT_TRUE(fs::is_symlink(root_ / "link"));
  EXPECT_TRUE(fs::is_symlink(root_ / "middle"));
  EXPECT_EQ(readFile(root_ / "real" / "file"), "new");
  EXPECT_EQ(fs::status(root_ / "real" / "file").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "real"), fs::directory_iterator()), 1);

  fs::create_symlink("loop-b", root_ / "loop-a");
  fs::create_symlink("loop-a", root_ / "loop-b");
  EXPECT_EQ(writeFileAtomically(root_ / "loop-a", "x"), std::errc::too_many_symbolic_link_levels);
  EXPECT_TRUE(fs::is_symlink(root_ / "loop-a"));
}

TEST_F(FileIOTest, ReadingAFolderSaysSo) {
  std::error_code error;
  EXPECT_FALSE(readFile(root_, &error));
  EXPECT_EQ(error, std::errc::is_a_directory);
}

size_t entriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Nothing changes before the commit; then each file is replaced with its mode kept, the later of
// two writes of one file wins, and no temporary stays.
TEST_F(FileIOTest, ABatchReplacesItsFilesOnlyAtTheCommit) {
  ASSERT_FALSE(writeFileAtomically(root_ / "a", "old a"));
  ::chmod((root_ / "a").c_str(), 0600);
  AtomicFileBatch batch;
  EXPECT_FALSE(batch.stage(root_ / "a", "new a"));
  EXPECT_FALSE(batch.stage(root_ / "b", "first b"));
  EXPECT_FALSE(batch.stage(root_ / "b", "second b"));
  EXPECT_EQ(readFile(root_ / "a"), "old a");
  EXPECT_FALSE(fs::exists(root_ / "b"));
  EXPECT_TRUE(batch.replaces(root_ / "a"));
  EXPECT_TRUE(batch.replaces(root_ / "b"));
  EXPECT_FALSE(batch.replaces(root_ / "c"));

  EXPECT_EQ(batch.commit(), std::vector<std::error_code>(3));
  EXPECT_EQ(readFile(root_ / "a"), "new a");
  EXPECT_EQ(readFile(root_ / "b"), "second b");
  EXPECT_EQ(fs::status(root_ / "a").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entriesIn(root_), 2u);
  EXPECT_EQ(batch.size(), 0u);
}

TEST_F(FileIOTest, ABatchKnowsAFileItReplacesUnderAnotherName) {
  ASSERT_FALSE(writeFileAtomically(root_ / "file", "old"));
  fs::create_hard_link(root_ / "file", root_ / "hard");
  fs::create_symlink(root_ / "file", root_ / "soft");
  AtomicFileBatch batch;
  ASSERT_FALSE(batch.stage(root_ / "hard", "new"));
  EXPECT_TRUE(batch.replaces(root_ / "file"));
  EXPECT_TRUE(batch.replaces(root_ / "soft"));
}

// A write that cannot be renamed into place fails alone; the others land.
TEST_F(FileIOTest, ABatchReportsEachWriteThatFailsAtTheCommit) {
  AtomicFileBatch batch;
  ASSERT_FALSE(batch.stage(root_ / "a", "a"));
  ASSERT_FALSE(batch.stage(root_ / "blocked", "b"));
  ASSERT_FALSE(batch.stage(root_ / "c", "c"));
  fs::create_directories(root_ / "blocked" / "inside");
  const std::vector<std::error_code> results = batch.commit();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_FALSE(results[0]);
  EXPECT_TRUE(results[1]);
  EXPECT_FALSE(results[2]);
  EXPECT_EQ(readFile(root_ / "c"), "c");
  EXPECT_EQ(entriesIn(root_), 3u);  // a, blocked, c
}

TEST_F(FileIOTest, ABatchDroppedWithoutACommitLeavesNothingBehind) {
  ASSERT_FALSE(writeFileAtomically(root_ / "a", "old"));
  {
    AtomicFileBatch batch;
    ASSERT_FALSE(batch.stage(root_ / "a", "new"));
    EXPECT_EQ(entriesIn(root_), 2u);
  }
  EXPECT_EQ(readFile(root_ / "a"), "old");
  EXPECT_EQ(entriesIn(root_), 1u);
}

}  // namespace
}  // namespace qv::platform
