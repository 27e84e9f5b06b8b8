/*
 * Checks reading, writing, appending and copying through an opened file object. The object holds a
 * path and not an open handle, so the file can be changed or deleted behind it between calls, and
 * the tests do so to see which operations still succeed. Text passes through an encoding in both
 * directions, and a failed conversion is reported with the same message as a failed read or write.
 */
#include "components/File.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "components/FileSystemFixture.h"
#include "components/Folder.h"

namespace qv {
namespace {

const platform::TextEncoding& latin1() { return *platform::TextEncodings::withNumber(platform::TextEncodings::ISOLatin1); }
const platform::TextEncoding& ascii() { return *platform::TextEncodings::withNumber(platform::TextEncodings::ASCII); }

using FileTest = FileSystemFixture;

// The whole contents must be an optional sign followed by digits. Spaces and a closing newline are
// refused, and so is a value past the int64_t range: 9223372036854775807 is the largest that fits,
// and one more fails.
TEST_F(FileTest, ReadsAWholeDecimalInteger) {
  const std::pair<std::string, std::optional<int64_t>> cases[] = {
      {"42", 42},           {"+7", 7},   {"-0012", -12}, {"42\n", std::nullopt}, {" 42", std::nullopt},
      {"", std::nullopt},   {"+", std::nullopt}, {"+-1", std::nullopt}, {"1.5", std::nullopt},
      {"9223372036854775807", INT64_MAX}, {"9223372036854775808", std::nullopt},
  };
  for (const auto& [contents, expected] : cases) {
    const File item = *File::open(file("n.txt", contents));
    const Result<int64_t> value = item.readInteger();
    if (expected) {
      // The -1 stands for a failed read; no row expects it, so a failure cannot pass as a match.
      EXPECT_EQ(value.ok() ? *value : -1, *expected) << contents;
    } else {
      ASSERT_FALSE(value.ok()) << contents;
      EXPECT_EQ(value.error().message, "Failed to read file");
    }
  }
}

TEST_F(FileTest, ConvertsTextStrictly) {
  // The last two bytes are one character in UTF-8, the default. Latin-1 turns each byte into a
  // character of its own, and ASCII has no meaning for bytes above 0x7f, so that read fails.
  const File item = *File::open(file("t.txt", "caf\xc3\xa9"));
  EXPECT_EQ(*item.readText(), u"caf\u00e9");
  EXPECT_EQ(*item.readText(latin1()), u"caf\u00c3\u00a9");
  EXPECT_EQ(item.readText(ascii()).error().message, "Failed to read file");

  // The text is converted before the file is touched, so a character the encoding lacks leaves the
  // old bytes in place.
  EXPECT_EQ(item.writeText(u"na\u00efve", ascii()).error().message, "Failed to write to file");
  EXPECT_EQ(contentsOf("t.txt"), "caf\xc3\xa9");  // unchanged
  ASSERT_TRUE(item.writeText(u"\u00e9", latin1()).ok());
  EXPECT_EQ(contentsOf("t.txt"), "\xe9");
  // Appending does not look at the encoding of what is there: three UTF-8 bytes follow the single
  // Latin-1 byte.
  ASSERT_TRUE(item.appendText(u"\u20ac").ok());
  EXPECT_EQ(contentsOf("t.txt"), "\xe9\xe2\x82\xac");
  EXPECT_EQ(item.appendText(u"\u20ac", latin1()).error().message, "Failed to write to file");
}

TEST_F(FileTest, AppendsOnlyToAFileThatStillExists) {
  const File item = *File::open(file("a.txt", "one"));
  ASSERT_TRUE(item.appendData(" two").ok());
  EXPECT_EQ(*item.readData(), "one two");
  std::filesystem::remove(root + "a.txt");
  // Appending does not bring a deleted file back, while writeData below creates it anew at the
  // same path.
  EXPECT_EQ(item.appendData("x").error().message, "Failed to write to file");
  EXPECT_FALSE(exists("a.txt"));
  EXPECT_EQ(item.readData().error().message, "Failed to read file");
  ASSERT_TRUE(item.writeData("again").ok());
  EXPECT_EQ(contentsOf("a.txt"), "again");
}

TEST_F(FileTest, CopiesIntoAFolderAndStaysWhereItWas) {
  const File item = *File::open(file("a.txt", "x"));
  const Folder destination = *Folder::open(folder("dest"));
  const Result<File> copy = item.copyInto(destination);
  ASSERT_TRUE(copy.ok());
  EXPECT_EQ(copy->path(), root + "dest/a.txt");
  EXPECT_EQ(copy->fileManager(), FileManager::defaultManager());
  EXPECT_EQ(item.path(), root + "a.txt");
  // The first copy now holds the name in dest, so a second copy is refused and does not replace
  // it.
  EXPECT_EQ(item.copyInto(destination).error().message,
            "Failed to copy item: File(name: a.txt, path: " + root + "a.txt)");
}

}  // namespace
}  // namespace qv
