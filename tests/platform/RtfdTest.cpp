/*
 * Stores attributed text with its attachments as an RTFD package, either a folder with TXT.rtf and
 * one file per attachment or a single flat string, and checks that both forms read back equal. The
 * other tests cover what a package must not do: write or read outside its folder, mix old files
 * with new ones, replace a plain file, or accept malformed flat data. Each test works in a fresh
 * temporary folder, so a listing of that folder also reveals anything left beside the package.
 */
#include "platform/Rtfd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/FileIO.h"
#include "platform/RtfWriter.h"
#include "platform/RtfTesting.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

class RtfdTest : public testing::RtfTest {
 protected:
  // The base class goes first, as the fonts must be in place before any text is read. mkdtemp
  // replaces the X's in the string it is given, hence the writable buffer. root_ is set only once
  // the folder exists, so after a failure it stays empty and TearDown has nothing to delete.
  void SetUp() override {
    RtfTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "qv-rtfd-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // Symbolic links are removed themselves and not followed, so the links that a test makes, even
    // one to its own parent folder, do no harm here.
    fs::remove_all(root_);
    RtfTest::TearDown();
  }

  static void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  // Lists one level, files and folders alike. A set is used because the order of a directory
  // listing is unspecified.
  static std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  // Puts each attachment on a U+FFFC character of its own with a space after it. "start " takes
  // six characters, so the attachments stand at 6, 8, 10 and so on.
  static AttributedString withAttachments(const std::vector<Attachment>& attachments) {
    AttributedString result(u"start ", plain());
    for (const Attachment& attachment : attachments) {
      result.append(u"\uFFFC", with(plain(), AttributeName::Attachment, attachment));
      result.append(u" ", plain());
    }
    return result;
  }

  // Collects in text order, one entry per character that has an attachment. This matches the
  // number of attachments only because each covers a single character.
  static std::vector<Attachment> attachmentsOf(const AttributedString& text) {
    std::vector<Attachment> found;
    for (int64_t i = 0; i < text.length(); ++i) {
      if (auto value = text.attribute(AttributeName::Attachment, i)) found.push_back(std::get<Attachment>(*value));
    }
    return found;
  }

  fs::path root_;
};

// The binary contents include NUL, 255 and RTF's own special characters, which must pass through
// untouched, and an empty file must still exist. Both name fields of each attachment are alike
// because reading fills both with the name in the package. The version is set beforehand since the
// writer adds it in any case.
TEST_F(RtfdTest, RoundTripsTextAttachmentsAndDocumentAttributesInBothForms) {
  std::vector<uint8_t> binary = {0, 1, 2, 255, '{', '\\', '}'};
  AttributedString text = withAttachments({Attachment{u"photo.png", u"photo.png", png()},
                                           Attachment{u"data \u00E9.bin", u"data \u00E9.bin", binary},
                                           Attachment{u"empty.txt", u"empty.txt", {}}});
  text.append(u"\nbold \u041F", {{AttributeName::Font, testing::helvetica(14, true)},
                                 {AttributeName::Color, Color::rgb(1, 0, 0)},
                                 {AttributeName::Link, Url{u"https://example.org"}}});
  DocumentAttributes attributes;
  attributes.paperSize = Size{595, 842};
  attributes.title = u"Package";
  attributes.cocoaVersion = RtfWriter::kCocoaVersion;

  ASSERT_TRUE(Rtfd::writeFolder(root_ / "doc.rtfd", text, attributes).ok());
  EXPECT_EQ(namesIn(root_ / "doc.rtfd"),
            (std::set<std::string>{"TXT.rtf", "photo.png", "data \xC3\xA9.bin", "empty.txt"}));
  auto fromFolder = Rtfd::readFolder(root_ / "doc.rtfd");
  ASSERT_TRUE(fromFolder.ok()) << fromFolder.error().message;
  EXPECT_EQ(fromFolder->text, text);
  EXPECT_EQ(fromFolder->attributes, attributes);

  auto fromFlat = Rtfd::readFlatData(Rtfd::flatData(text, attributes));
  ASSERT_TRUE(fromFlat.ok()) << fromFlat.error().message;
  EXPECT_EQ(fromFlat->text, text);
  EXPECT_EQ(fromFlat->attributes, attributes);
}

// The first name is used, or the second if that is empty, and only its last path component counts.
// Names are compared without regard to case, so after b.txt and "b 2.txt" the name B.TXT becomes
// "B 3.TXT", and TXT.rtf gives way to the package's own text. With no usable name it is
// "Attachment", plus .png when the contents are a PNG. The long name is cut in its stem to 243
// x's, which keeps the extension.
TEST_F(RtfdTest, NamesEveryAttachmentWithOneSafeComponentOfItsOwn) {
  AttributedString text = withAttachments({
      Attachment{u"../../escape.txt", u"", {'1'}},
      Attachment{u"", u"/etc/passwd", {'2'}},
      Attachment{u"a/b.txt", u"", {'3'}},
      Attachment{u"b.txt", u"", {'4'}},
      Attachment{u"B.TXT", u"", {'5'}},
      Attachment{u"", u"", png()},
      Attachment{u"..", u"", {'6'}},
      Attachment{u"TXT.rtf", u"", {'7'}},
      Attachment{u"line\nbreak", u"", {'8'}},
      Attachment{String(300, u'x') + u".txt", u"", {'9'}},
  });
  ASSERT_TRUE(Rtfd::writeFolder(root_ / "names.rtfd", text).ok());
  EXPECT_EQ(namesIn(root_), std::set<std::string>{"names.rtfd"});  // nothing beside the package
  std::set<std::string> expected = {"TXT.rtf",        "escape.txt", "passwd",  "b.txt",         "b 2.txt", "B 3.TXT",
                                    "Attachment.png", "Attachment", "TXT 2.rtf", "line_break",
                                    std::string(247 - 4, 'x') + ".txt"};
  EXPECT_EQ(namesIn(root_ / "names.rtfd"), expected);

  auto read = Rtfd::readFolder(root_ / "names.rtfd");
  ASSERT_TRUE(read.ok());
  std::vector<Attachment> attachments = attachmentsOf(read->text);
  // Must be fatal, as the lines below index into the list. They check one name taken from the
  // second field and one that was numbered, each with its contents, so a file paired with the
  // wrong name would show.
  ASSERT_EQ(attachments.size(), 10u);
  EXPECT_EQ(attachments[1], (Attachment{u"passwd", u"passwd", {'2'}}));
  EXPECT_EQ(attachments[4], (Attachment{u"B 3.TXT", u"B 3.TXT", {'5'}}));
}

TEST_F(RtfdTest, ReadsOnlyFilesInsideThePackage) {
  fs::path package = root_ / "links.rtfd";
  fs::create_directories(package / "sub");
  put(root_ / "secret.txt", "secret");
  put(package / "inside.txt", "inside");
  put(package / "sub" / "deep.txt", "deep");
  fs::create_symlink(root_ / "secret.txt", package / "out.txt");
  fs::create_symlink("inside.txt", package / "alias.txt");
  fs::create_symlink(package, package / "loop");
  put(package / "TXT.rtf",
      "{\\rtf1 {{\\NeXTGraphic out.txt}?}{{\\NeXTGraphic alias.txt}?}{{\\NeXTGraphic ../secret.txt}?}"
      "{{\\NeXTGraphic sub/deep.txt}?}{{\\NeXTGraphic sub}?}{{\\NeXTGraphic loop}?}{{\\NeXTGraphic inside.txt}?}}");
  auto read = Rtfd::readFolder(package);
  ASSERT_TRUE(read.ok()) << read.error().message;
  std::vector<std::string> contents;
  for (const Attachment& attachment : attachmentsOf(read->text)) {
    contents.emplace_back(attachment.contents.begin(), attachment.contents.end());
  }
  // A reference that is refused still yields an attachment, but an empty one, so there are seven
  // entries. The link to inside.txt is followed because its target lies in the package. The link
  // that leads out, the parent path, the nested path, the folder and the link to the package
  // itself all give nothing.
  EXPECT_EQ(contents, (std::vector<std::string>{"", "inside", "", "", "", "", "inside"}));

  // The old file has to go first, since a link cannot be created over an existing name. For the
  // main text a refusal fails the whole read instead of giving empty contents.
  fs::remove(package / "TXT.rtf");
  fs::create_symlink(root_ / "secret.txt", package / "TXT.rtf");
  EXPECT_FALSE(Rtfd::readFolder(package).ok());
  EXPECT_FALSE(Rtfd::readFolder(root_ / "missing.rtfd").ok());
}

// The second write must drop old.txt, not merge with it, and leave no temporary or backup folder
// behind. If a plain file has the target name, the write fails and the file keeps its contents.
TEST_F(RtfdTest, ReplacesAPackageAsAWholeAndNeverAFileInTheWay) {
  fs::path package = root_ / "doc.rtfd";
  ASSERT_TRUE(Rtfd::writeFolder(package, withAttachments({Attachment{u"old.txt", u"", {'o'}}})).ok());
  ASSERT_TRUE(Rtfd::writeFolder(package, withAttachments({Attachment{u"new.txt", u"", {'n'}}})).ok());
  EXPECT_EQ(namesIn(package), (std::set<std::string>{"TXT.rtf", "new.txt"}));
  EXPECT_EQ(namesIn(root_), std::set<std::string>{"doc.rtfd"});  // the old package is gone too

  put(root_ / "file.rtfd", "a file");
  EXPECT_FALSE(Rtfd::writeFolder(root_ / "file.rtfd", AttributedString(u"x", plain())).ok());
  EXPECT_EQ(readFile(root_ / "file.rtfd"), "a file");
  EXPECT_EQ(namesIn(root_), (std::set<std::string>{"doc.rtfd", "file.rtfd"}));
}

TEST_F(RtfdTest, RefusesMalformedFlatData) {
  std::string good = Rtfd::flatData(withAttachments({Attachment{u"a.txt", u"", {'a'}}}));
  // Shows that the unaltered data is accepted, so the truncated and trailing cases below fail
  // because of their one changed byte.
  ASSERT_TRUE(Rtfd::readFlatData(good).ok());

  // Writes the lowest byte first: integer(258, 4) gives the bytes 2, 1, 0, 0.
  auto integer = [](uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
  };
  // One entry is a 4-byte name length, the name, an 8-byte contents length and the contents. These
  // helpers must follow the layout that flatData writes, or the cases below would be refused for
  // the wrong reason.
  auto file = [&](const std::string& name, const std::string& contents) {
    return integer(name.size(), 4) + name + integer(contents.size(), 8) + contents;
  };
  const std::string header = "QVRTFD1\n";
  const std::string rtf = file("TXT.rtf", "{\\rtf1 x}");
  // After the header comes a 4-byte file count. The sizes of 2^62 and 2^31 have no such data
  // behind them, so a reader has to check a length against the bytes that remain before using it.
  // The unsafe and repeated names follow a valid TXT.rtf, which leaves the second entry as the
  // reason to refuse.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"wrong header", "QVRTFD2\n" + integer(1, 4) + rtf},
      {"no files", header + integer(0, 4)},
      {"too many files", header + integer(Rtfd::kMaxFiles + 1, 4) + rtf},
      {"truncated", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "x"},
      {"size past the end", header + integer(1, 4) + integer(7, 4) + "TXT.rtf" + integer(uint64_t{1} << 62, 8)},
      {"long name", header + integer(1, 4) + integer(1u << 31, 4)},
      {"unsafe name", header + integer(2, 4) + rtf + file("../x", "")},
      {"repeated name", header + integer(2, 4) + rtf + file("TXT.rtf", "")},
      {"no text", header + integer(1, 4) + file("a.txt", "a")},
      {"not RTF", header + integer(1, 4) + file("TXT.rtf", "plain")},
  };
  for (const auto& c : cases) EXPECT_FALSE(Rtfd::readFlatData(c.bytes).ok()) << c.name;
}

}  // namespace
}  // namespace qv::platform
