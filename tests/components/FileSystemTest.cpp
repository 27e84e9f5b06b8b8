/*
 * Checks the entry points that create files and folders from a full path, and those that open
 * well-known folders. Unlike the creators on a folder object, these make missing parent folders
 * and accept a folder that already exists.
 */
#include "components/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "components/FileSystemFixture.h"

namespace qv {
namespace {

using FileSystemTest = FileSystemFixture;

TEST_F(FileSystemTest, CreatesAFileWithItsMissingFolders) {
  const FileSystem system;
  const Result<File> made = system.createFile(root + "a/b/c.txt", "x");
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(made->path(), root + "a/b/c.txt");
  EXPECT_EQ(contentsOf("a/b/c.txt"), "x");
  // Creating over an existing file replaces its contents, while the "if missing" form leaves them,
  // so "z" is never written.
  EXPECT_EQ(*system.createFile(root + "a/b/c.txt", "y")->readData(), "y");
  EXPECT_EQ(*system.createFileIfMissing(root + "a/b/c.txt", "z")->readData(), "y");

  EXPECT_EQ(system.createFile("/", "x").error().message, "Failed to write to file");
  EXPECT_EQ(system.createFile("", "x").error().message, "Empty path given");
  EXPECT_EQ(system.createFile("/../a", "x").error().message, "Invalid path given: /../a");
  // A plain file stands where a parent folder is needed, so the folders cannot be made and the
  // write fails.
  file("plain");
  EXPECT_EQ(system.createFile(root + "plain/c.txt", "x").error().message, "Failed to write to file");
}

TEST_F(FileSystemTest, CreatesFolders) {
  const FileSystem system;
  ASSERT_TRUE(system.createFolder(root + "p/q").ok());
  EXPECT_EQ(system.createFolder(root + "p/q")->path(), root + "p/q/");  // an existing one is no failure
  EXPECT_EQ(system.createFolderIfMissing(root + "p")->path(), root + "p/");
  file("plain");
  EXPECT_EQ(system.createFolder(root + "plain").error().message, "Failed to create folder");
  // An invalid path gets the general folder message here, whereas createFile passes on the path
  // error itself.
  EXPECT_EQ(system.createFolder("/../a").error().message, "Failed to create folder");
}

TEST_F(FileSystemTest, OpensTheFixedFolders) {
  const FileSystem system;
  std::filesystem::current_path(root);
  EXPECT_EQ(system.currentFolder()->path(), root);
  EXPECT_TRUE(system.temporaryFolder().ok());
  EXPECT_TRUE(system.homeFolder().ok());
  // The test environment must set XDG_DATA_HOME to an existing folder, written without a closing
  // slash, for this line to work: getenv answers null for an unset variable.
  EXPECT_EQ(system.libraryFolder()->path(), std::filesystem::path(getenv("XDG_DATA_HOME")).string() + "/");
}

}  // namespace
}  // namespace qv
