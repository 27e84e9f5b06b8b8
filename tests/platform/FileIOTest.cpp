#include "platform/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace qv::platform
