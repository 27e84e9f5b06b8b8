/*
 * Checks how a path is normalised, opened as a file or a folder, split into its name, extension
 * and parent, and then changed by rename, move and remove. The fixture's root is canonical, so
 * expected paths are built by joining onto it, even for items opened by a relative path. Tests
 * that switch the current directory rely on the fixture's teardown to switch back before it
 * deletes root. Failures arrive as results, and their messages are compared word for word, with
 * the path or description they carry.
 */
#include "components/FileSystemItem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "components/FileSystemFixture.h"
#include "components/Folder.h"
#include "platform/Folders.h"

namespace qv {
namespace {

using FileSystemItemTest = FileSystemFixture;

// Folds success and failure into one string so that a single table can list both. A failure starts
// with "error: ", which none of the expected paths does.
std::string normalized(const std::string& path) {
  Result<std::string> result = FileSystemItem::normalizedPath(path, *FileManager::defaultManager());
  return result ? *result : "error: " + result.error().message;
}

TEST_F(FileSystemItemTest, NormalisesPaths) {
  folder("x");
  folder("sub");
  // The relative rows resolve against the current directory, so it must be root before cwd is
  // read. The file a.txt need not exist for its row to succeed.
  std::filesystem::current_path(root);
  const std::string home = platform::Folders::home().string();
  const std::string cwd = std::filesystem::current_path().string();
  // A ".." between slashes removes the folder before it, which has to exist: x was made, so
  // "x/../y" gives y, while missing was not and gives an error. A closing "..", a "." and a "//"
  // stay as written. The "~" is replaced as plain text, so "~bob/x" is the home path with "bob/x"
  // joined on without a slash.
  const std::pair<std::string, std::string> cases[] = {
      {root + "x/../y", root + "y"},
      {root + "x/../x/../y", root + "y"},
      {root + "missing/../y", "error: Invalid path given: " + root + "missing/../y"},
      {"/../a", "error: Invalid path given: /../a"},
      {"~/notes", home + "/notes"},
      {"~bob/x", home + "bob/x"},
      {"a.txt", cwd + "/a.txt"},
      {"sub/../a.txt", root + "a.txt"},  // the current directory is put in front once
      {root + "./a//b/..", root + "./a//b/.."},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(normalized(path), expected) << path;
}

TEST_F(FileSystemItemTest, OpensOnlyWhatExistsAsItsKind) {
  const std::string text = file("a.txt");
  const std::string sub = folder("sub");
  EXPECT_EQ(File::open("").error().message, "Empty path given");
  EXPECT_EQ(File::open(sub).error().message, "Invalid path given: " + sub);
  // The message ends in "/" although text does not, because a folder path gets its closing slash
  // before the check.
  EXPECT_EQ(Folder::open(text).error().message, "Invalid path given: " + text + "/");
  EXPECT_EQ(File::open(root + "none").error().message, "Invalid path given: " + root + "none");
  EXPECT_EQ(File::open(text + "/").error().message, "Invalid path given: " + text + "/");

  // For a folder the empty path means the current directory, whereas File::open refuses it above.
  std::filesystem::current_path(root);
  EXPECT_EQ(Folder::open("")->path(), std::filesystem::current_path().string() + "/");
  EXPECT_EQ(Folder::open(root + "sub")->path(), sub);
  EXPECT_EQ(File::open("a.txt")->path(), text);
}

// With its current directory deleted, the process has nothing to put in front of a relative path.
// The message therefore shows the path as it was given. Teardown still works, since it switches to
// a stored path.
TEST_F(FileSystemItemTest, ResolvesNothingAgainstAVanishedCurrentDirectory) {
  std::filesystem::current_path(folder("gone"));
  std::filesystem::remove(root + "gone");
  EXPECT_EQ(File::open("a.txt").error().message, "Invalid path given: a.txt");
  EXPECT_FALSE(Folder::open("").ok());
}

TEST_F(FileSystemItemTest, NamesItsLastComponent) {
  EXPECT_EQ(File::open(file("a.txt"))->description(), "File(name: a.txt, path: " + root + "a.txt)");
  EXPECT_EQ(Folder::open(folder("sub"))->description(), "Folder(name: sub, path: " + root + "sub/)");
  // The top folder is the edge case: nothing is left once its slash is dropped, so its name is
  // empty and it has no parent.
  const Folder top = *Folder::open("/");
  EXPECT_EQ(top.name(), "");
  EXPECT_FALSE(top.parentFolder());
  EXPECT_EQ(Folder::open(folder("sub"))->parentFolder()->path(), root);
}

TEST(FileSystemItemPaths, SplitsNamesAtTheLastDot) {
  struct Case {
    std::string name;
    std::optional<std::string> extension;
    std::string base;
  };
  // An empty extension differs from none: "a." ends in a dot and gives "", while "plain" has no
  // dot and gives nullopt. A leading dot counts like another, so ".profile" is all extension with
  // an empty base.
  const Case cases[] = {
      {"report.final.txt", "txt", "report.final"},
      {"a.", "", "a"},
      {".profile", "profile", ""},
      {"plain", std::nullopt, "plain"},
  };
  for (const Case& c : cases) {
    char pattern[] = "/tmp/qv-name-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/" + c.name;
    // Opening needs an existing file, so an empty one is made and closed at once. The braces
    // matter: with parentheses this line would declare a stream variable named path.
    std::ofstream{path};
    const File item = *File::open(path);
    EXPECT_EQ(item.nameExtension(), c.extension) << c.name;
    EXPECT_EQ(item.nameWithoutExtension(), c.base) << c.name;
    std::filesystem::remove_all(pattern);
  }
}

// Works on the text alone, so these paths need not exist. A closing slash is ignored, and the
// answer carries none unless it is "/" itself.
TEST(FileSystemItemPaths, FindsTheParentPath) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"/a/b.txt", "/a"}, {"/a/b/", "/a"}, {"/a", "/"}, {"/a/", "/"}, {"/", std::nullopt},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(FileSystemItem::parentPath(path), parent) << path;
}

TEST_F(FileSystemItemTest, RenamesKeepingTheExtensionWhenAsked) {
  struct Case {
    std::string from;
    std::string to;
    bool keepExtension;
    std::string name;
  };
  // The old extension is added where the new name lacks it: "b" becomes "b.txt", but "d.txt" is
  // not doubled. "plain" has no extension to keep, so "g" stays bare even with the flag set.
  const Case cases[] = {
      {"a.txt", "b", true, "b.txt"},
      {"c.txt", "d.txt", true, "d.txt"},
      {"e.txt", "f", false, "f"},
      {"plain", "g", true, "g"},
  };
  for (const Case& c : cases) {
    File item = *File::open(file(c.from, "x"));
    ASSERT_TRUE(item.rename(c.to, c.keepExtension).ok()) << c.from;
    EXPECT_EQ(item.name(), c.name);
    EXPECT_EQ(item.path(), root + c.name);
    EXPECT_EQ(contentsOf(c.name), "x");
  }
  Folder sub = *Folder::open(folder("sub"));
  ASSERT_TRUE(sub.rename("renamed", true).ok());
  EXPECT_EQ(sub.name(), "renamed");
  EXPECT_EQ(sub.path(), root + "renamed/");
}

// The item takes its new path after the disk operation has succeeded, so a refused rename or move
// leaves it usable. Here "b" with the kept extension aims at b.txt, which is taken, and dest
// already holds an a.txt.
TEST_F(FileSystemItemTest, AFailedOperationLeavesTheItemAsItWas) {
  File item = *File::open(file("a.txt", "mine"));
  file("b.txt", "theirs");
  const Result<void> renamed = item.rename("b", true);
  ASSERT_FALSE(renamed.ok());  // an existing file is never replaced
  EXPECT_EQ(renamed.error().message, "Failed to rename item: File(name: a.txt, path: " + root + "a.txt)");
  EXPECT_EQ(item.path(), root + "a.txt");
  EXPECT_EQ(contentsOf("b.txt"), "theirs");

  const Folder destination = *Folder::open(folder("dest"));
  file("dest/a.txt");
  EXPECT_EQ(item.moveInto(destination).error().message,
            "Failed to move item: File(name: a.txt, path: " + root + "a.txt)");
  EXPECT_EQ(item.path(), root + "a.txt");
}

TEST_F(FileSystemItemTest, MovesAndRemoves) {
  File item = *File::open(file("a.txt", "x"));
  const Folder destination = *Folder::open(folder("dest"));
  ASSERT_TRUE(item.moveInto(destination).ok());
  EXPECT_EQ(item.path(), root + "dest/a.txt");
  EXPECT_EQ(contentsOf("dest/a.txt"), "x");

  Folder sub = *Folder::open(folder("sub"));
  // Gives the folder nested contents, so the move must carry a whole tree and the later remove
  // must work recursively.
  file("sub/inner/deep.txt");
  ASSERT_TRUE(sub.moveInto(destination).ok());
  EXPECT_EQ(sub.path(), root + "dest/sub/");
  ASSERT_TRUE(sub.remove().ok());
  EXPECT_FALSE(exists("dest/sub"));
  EXPECT_EQ(sub.path(), root + "dest/sub/");  // the object keeps its old path
  EXPECT_EQ(sub.remove().error().message, "Failed to delete item: Folder(name: sub, path: " + root + "dest/sub/)");
}

// The first read is stored in the item. The file is dated 48 hours back before it and set to now
// after it, so a second look at the disk would give a clearly different date. Setting a date
// replaces the stored one.
TEST_F(FileSystemItemTest, KeepsTheModificationDateOnceRead) {
  File item = *File::open(file("a.txt"));
  std::filesystem::last_write_time(root + "a.txt", std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  const std::optional<Date> date = item.modificationDate();
  ASSERT_TRUE(date);
  std::filesystem::last_write_time(root + "a.txt", std::filesystem::file_time_type::clock::now());
  EXPECT_EQ(item.modificationDate(), date);
  item.setModificationDate(Date{5});
  EXPECT_EQ(item.modificationDate(), Date{5});
}

}  // namespace
}  // namespace qv
