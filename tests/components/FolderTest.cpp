/*
 * Checks the operations of an opened folder on its own entries: looking them up, creating them,
 * and removing, moving or copying them together. Relative names are resolved under the folder's
 * path. Most tests open the fixture's root as the folder and then inspect the disk through the
 * fixture's helpers, so a result is confirmed apart from the classes under test.
 */
#include "components/Folder.h"

#include <gtest/gtest.h>

#include "components/FileSystemFixture.h"

namespace qv {
namespace {

const platform::TextEncoding& ascii() { return *platform::TextEncodings::withNumber(platform::TextEncodings::ASCII); }

using FolderTest = FileSystemFixture;

TEST_F(FolderTest, OpensAndTestsForItsEntries) {
  file("a.txt");
  file("sub/b.txt");
  const Folder top = *Folder::open(root);
  // Each check asks for existence and kind together, so a folder is not found as a file or the
  // reverse. A name with a slash reaches into a subfolder.
  EXPECT_TRUE(top.hasFile("a.txt"));
  EXPECT_TRUE(top.hasFile("sub/b.txt"));
  EXPECT_FALSE(top.hasFile("sub"));
  EXPECT_TRUE(top.hasSubfolder("sub"));
  EXPECT_FALSE(top.hasSubfolder("a.txt"));
  EXPECT_EQ(top.fileNamed("none").error().message, "Invalid path given: " + root + "none");
}

TEST_F(FolderTest, CreatesFilesAndSubfolders) {
  const Folder top = *Folder::open(root);
  file("a.txt", "old");
  ASSERT_TRUE(top.createFile("a.txt", "new").ok());
  EXPECT_EQ(contentsOf("a.txt"), "new");

  int asked = 0;
  // Counts its calls to show that the contents are produced when the file is really missing, not
  // for one that exists.
  const auto provider = [&] {
    ++asked;
    return std::string("made");
  };
  EXPECT_EQ(*top.createFileIfMissing("a.txt", provider)->readData(), "new");
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(*top.createFileIfMissing("b.txt", provider)->readData(), "made");
  EXPECT_EQ(asked, 1);
  // The folder "none" is not created on the way, so a file can be made only where its parent
  // exists.
  EXPECT_EQ(top.createFile("none/c.txt", "x").error().message, "Failed to write to file");

  ASSERT_TRUE(top.createSubfolder("sub").ok());
  // An existing subfolder is a failure here, whereas createFile replaces an existing file. Callers
  // that accept an existing one use the "if missing" form.
  EXPECT_EQ(top.createSubfolder("sub").error().message, "Failed to create folder");
  EXPECT_EQ(top.createSubfolderIfMissing("sub")->path(), root + "sub/");
  EXPECT_EQ(top.createSubfolder("a.txt").error().message, "Failed to create folder");
}

// The conversion comes before the creation, so a failure does not leave an empty file behind.
TEST_F(FolderTest, MakesNoTextFileForATextTheEncodingCannotHold) {
  const Folder top = *Folder::open(root);
  EXPECT_EQ(top.createTextFile("t.txt", u"\u00e9", ascii()).error().message, "Failed to write to file");
  EXPECT_FALSE(exists("t.txt"));
  ASSERT_TRUE(top.createTextFile("t.txt", u"\u00e9").ok());
  EXPECT_EQ(contentsOf("t.txt"), "\xc3\xa9");
}

TEST_F(FolderTest, RemovesItsContentsHiddenOnlyWhenAsked) {
  file("a.txt");
  file(".hidden");
  file("sub/b.txt");
  const Folder top = *Folder::open(root);
  // The flag covers hidden entries; sub goes with the file inside it, while .hidden survives until
  // the second call.
  ASSERT_TRUE(top.removeContents(false).ok());
  EXPECT_FALSE(exists("a.txt"));
  EXPECT_FALSE(exists("sub"));
  EXPECT_TRUE(exists(".hidden"));
  ASSERT_TRUE(top.removeContents(true).ok());
  EXPECT_TRUE(std::filesystem::is_empty(root));
}

TEST_F(FolderTest, MovesItsContentsIntoAnotherFolder) {
  file("from/a.txt", "a");
  file("from/sub/b.txt", "b");
  file("from/.hidden");
  const Folder from = *Folder::open(root + "from");
  // Direct entries move, and sub takes b.txt along, keeping its layout. With the flag false,
  // .hidden stays behind in from.
  ASSERT_TRUE(from.moveContentsInto(*Folder::open(folder("to")), false).ok());
  EXPECT_EQ(contentsOf("to/a.txt"), "a");
  EXPECT_EQ(contentsOf("to/sub/b.txt"), "b");
  EXPECT_TRUE(exists("from/.hidden"));
}

TEST_F(FolderTest, CopiesWithItsContents) {
  file("sub/inner/a.txt", "a");
  const Folder sub = *Folder::open(root + "sub");
  const Result<Folder> copy = sub.copyInto(*Folder::open(folder("dest")));
  ASSERT_TRUE(copy.ok());
  EXPECT_EQ(copy->path(), root + "dest/sub/");
  EXPECT_EQ(contentsOf("dest/sub/inner/a.txt"), "a");
  // Copying leaves the source object on its old path, unlike moveInto, which updates it.
  EXPECT_EQ(sub.path(), root + "sub/");
}

}  // namespace
}  // namespace qv
