/*
 * Checks where Folders places its folders and how they and writeFileAtomically behave on a real
 * file system. The tests steer Folders through XDG_DATA_HOME and XDG_CONFIG_HOME, which belong to
 * the whole process, so the fixture clears them after each test. Each test works in a temporary
 * folder of its own, which starts empty and is removed at the end.
 */
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/FileIO.h"

namespace qv::platform {
namespace {

class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/qv-folders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(FoldersTest, TheEnvironmentMovesEveryFolderAndTheyAreCreatedOnDemand) {
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  std::error_code error;
  EXPECT_EQ(Folders::applicationSupport(&error), root_ / "data/Quorvane");
  EXPECT_FALSE(error);
  EXPECT_EQ(Folders::groupContainer(), root_ / "data/quorvane9-group");
  EXPECT_EQ(Folders::userDefaults(), root_ / "config/quorvane9");
  for (auto folder : {"data/Quorvane", "data/quorvane9-group", "config/quorvane9"}) {
    // Nothing made these folders or their parents beforehand, so their presence shows that the
    // calls above created them.
    EXPECT_TRUE(std::filesystem::is_directory(root_ / folder)) << folder;
  }
}

TEST_F(FoldersTest, RelativeOrMissingVariablesFallBackToTheHomeFolder) {
  // A relative value is ignored just like an unset variable.
  setenv("XDG_DATA_HOME", "relative/path", 1);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(Folders::dataHome(), Folders::home() / ".local/share");
  EXPECT_EQ(Folders::configHome(), Folders::home() / ".config");
}

TEST_F(FoldersTest, AFileInTheWayIsAnError) {
  std::ofstream(root_ / "Quorvane") << "not a folder";
  setenv("XDG_DATA_HOME", root_.c_str(), 1);
  std::error_code error;
  // The path is returned even when the folder cannot be made; only the error code tells of the
  // failure.
  EXPECT_EQ(Folders::applicationSupport(&error), root_ / "Quorvane");
  EXPECT_EQ(error, std::errc::not_a_directory);
  EXPECT_EQ(Folders::createFolder(root_ / "Quorvane" / "below"), std::errc::not_a_directory);
  EXPECT_FALSE(Folders::createFolder(root_ / "a/b/c"));
  // Creating a folder that already exists succeeds, so callers may repeat the call.
  EXPECT_FALSE(Folders::createFolder(root_ / "a/b/c"));
}

TEST_F(FoldersTest, AtomicWritesReplaceWholeFilesAndKeepTheirMode) {
  auto file = root_ / "file.txt";
  ASSERT_FALSE(writeFileAtomically(file, "first"));
  std::filesystem::permissions(file, std::filesystem::perms(0600));
  // The length keeps the embedded NUL: 6 + 1 + 8 = 15 bytes.
  ASSERT_FALSE(writeFileAtomically(file, std::string("second\0with nul", 15)));
  EXPECT_EQ(readFile(file), std::string("second\0with nul", 15));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);  // no temporary left

  std::error_code error;
  EXPECT_FALSE(readFile(root_ / "missing", &error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(readFile(root_, &error));  // a folder is not a file
  // The last argument limits the size: 15 bytes exceed 3, so nothing is read.
  EXPECT_FALSE(readFile(file, &error, 3));
  EXPECT_EQ(error, std::errc::file_too_large);
  // A write does not create missing parent folders; it returns an error.
  EXPECT_TRUE(writeFileAtomically(root_ / "no/such/folder/file", "x"));
}

}  // namespace
}  // namespace qv::platform
