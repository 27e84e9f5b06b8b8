/*
 * Checks the sequences a folder hands out for its files or subfolders: their order, their depth,
 * their treatment of hidden entries and links, and the moment they read the disk. A sequence holds
 * no listing of its own; each pass reads the folder again, and an iterator fixes its names at the
 * first step. Changes between making a sequence and walking it therefore show up in the result.
 */
#include "components/FileSystemSequence.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "components/FileSystemFixture.h"

namespace qv {
namespace {

using FileSystemSequenceTest = FileSystemFixture;
using Names = std::vector<std::string>;

// Names compare character by character, not by numeric value, so "file10" precedes "file2" because
// "1" sorts before "2". In fileSequence the first flag asks for recursion and the second for
// hidden entries.
TEST_F(FileSystemSequenceTest, ListsOneKindInNameOrder) {
  file("b.txt");
  file("A.txt");
  file("file10");
  file("file2");
  file(".hidden");
  folder("sub");
  const Folder top = *Folder::open(root);
  EXPECT_EQ(top.files().names(), (Names{"A.txt", "b.txt", "file10", "file2"}));
  EXPECT_EQ(top.subfolders().names(), Names{"sub"});
  EXPECT_EQ(top.fileSequence(false, true).names(), (Names{".hidden", "A.txt", "b.txt", "file10", "file2"}));
  EXPECT_EQ(top.files().first()->name(), "A.txt");
  EXPECT_EQ(top.files().last()->name(), "file2");
  EXPECT_EQ(top.subfolders().description(), "Folder(name: sub, path: " + root + "sub/)");
}

// A folder's own matches come first, then each subfolder is walked to its end in name order. So
// "2.txt" from a/deep precedes "3.txt" from b, yet "deep" follows "b", since a and b are both
// matches of the top folder.
TEST_F(FileSystemSequenceTest, ListsSubfoldersAfterTheFolderItself) {
  file("x.txt");
  file("a/1.txt");
  file("a/deep/2.txt");
  file("b/3.txt");
  file(".git/config");
  const Folder top = *Folder::open(root);
  EXPECT_EQ(top.fileSequence(true, false).names(), (Names{"x.txt", "1.txt", "2.txt", "3.txt"}));
  EXPECT_EQ(top.subfolderSequence(true, false).names(), (Names{"a", "b", "deep"}));
  EXPECT_EQ(top.fileSequence(true, true).names(), (Names{"x.txt", "config", "1.txt", "2.txt", "3.txt"}));
}

// Links to folders are listed but not followed. Following "self" or "up" would lead back to a
// folder already being walked, without end; the count of 1 shows that a.txt is met once.
TEST_F(FileSystemSequenceTest, NeverEntersALinkedFolder) {
  file("loop/a.txt");
  std::filesystem::create_directory_symlink(root + "loop", root + "loop/self");
  std::filesystem::create_directory_symlink(root, root + "loop/up");
  const Folder top = *Folder::open(root);
  EXPECT_EQ(top.subfolderSequence(true, false).names(), (Names{"loop", "self", "up"}));
  EXPECT_EQ(top.fileSequence(true, false).count(), 1);
}

TEST_F(FileSystemSequenceTest, AnEmptyOrVanishedFolderListsNothing) {
  const Folder empty = *Folder::open(folder("empty"));
  const FileSystemSequence<File> files = empty.files();
  EXPECT_EQ(files.count(), 0);
  EXPECT_FALSE(files.first());
  EXPECT_FALSE(files.last());
  EXPECT_TRUE(files.names().empty());
  EXPECT_EQ(files.description(), "");

  file("gone/a.txt");
  // The sequence is made while the folder exists and counted after it is gone, which yields zero
  // elements and not an error.
  const FileSystemSequence<File> gone = Folder::open(root + "gone")->files();
  std::filesystem::remove_all(root + "gone");
  EXPECT_EQ(gone.count(), 0);
}

TEST_F(FileSystemSequenceTest, ReadsTheNamesOnceAtTheFirstElement) {
  file("a.txt");
  file("b.txt");
  const Folder top = *Folder::open(root);
  FileSystemIterator<File> it = top.files().makeIterator();
  EXPECT_EQ(it.next()->name(), "a.txt");
  file("c.txt");
  std::filesystem::remove(root + "b.txt");
  EXPECT_FALSE(it.next());  // b.txt is gone and c.txt came too late
  EXPECT_FALSE(it.next());
  EXPECT_EQ(top.files().count(), 2);  // a new pass reads afresh
}

TEST_F(FileSystemSequenceTest, RemovesAllItsElements) {
  file("a.txt");
  file("sub/b.txt");
  const Folder top = *Folder::open(root);
  ASSERT_TRUE(top.files().removeAll().ok());
  EXPECT_FALSE(exists("a.txt"));
  EXPECT_TRUE(exists("sub/b.txt"));
}

}  // namespace
}  // namespace qv
