/*
 * Cleans real files in a temporary folder and compares what is on disk afterwards, the lines
 * logged and the number of failed files. The options name the cleaner, the encodings, the result's
 * name and its folder; calcResultPath turns the last two into a path. cleanSingleFile chooses by
 * type between plain text, RTF, an RTFD package and "unsupported". The failure tests share one
 * rule: a file that cannot be cleaned keeps its content and gets a line saying why, without the
 * success line.
 */
#include "client/FileCleaner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "client/BatchLogLines.h"
#include "platform/Log.h"
#include "platform/RtfReader.h"
#include "platform/Rtfd.h"
#include "support/ScopedServices.h"
#include "support/TemporaryFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::BatchLogLines;
using test::TemporaryFolder;

class FileCleanerTest : public testing::Test {
 protected:
  // The builtin engine has to be running before a cleaner name such as #REMOVE_EXTRA_SPACES can do
  // anything. The logger collects the lines that would otherwise go to the system log.
  void SetUp() override {
    services_.startBuiltinEngine();
    cleaner_.setLogger(log_);
  }

  // Leaves all options but the cleaner at their defaults, which means in place, and UTF-8 for
  // reading and writing.
  static FileCleanOptions cleaning(String cleaner = u"#REMOVE_EXTRA_SPACES") {
    FileCleanOptions options;
    options.cleanerName = std::move(cleaner);
    return options;
  }
  std::string path(const fs::path& relative) const { return (folder_ / relative).string(); }

  test::ScopedServices services_;
  TemporaryFolder folder_;
  // Shared with cleaner_, so a test can read and clear the lines while the cleaner goes on adding
  // to them.
  std::shared_ptr<BatchLogLines> log_ = std::make_shared<BatchLogLines>();
  FileCleaner cleaner_;
};

TEST_F(FileCleanerTest, ResultPathsFollowTheNamingAndFolderOptions) {
  // One row: the options, the path they must lead to and the warnings they must log.
  struct Case {
    const char* what;
    FileCleanOptions options;
    fs::path expected;  // relative to the temporary folder
    std::vector<std::string> warnings;
  };
  // Starts from default options and applies one change, so a row shows just the settings that
  // differ.
  auto with = [](auto change) {
    FileCleanOptions options;
    change(options);
    return options;
  };
  // With the add-text option, the value 1 puts the text after the name, the default puts it in
  // front, and 2 leaves the name alone. Options that are switched on without their text fall back
  // to the plain result and log a warning. Destination folders are taken relative to the source's
  // folder, even with a leading slash: /abs gives docs/abs, and ../out/deep gives out/deep beside
  // docs.
  const Case cases[] = {
      {"no option: in place", {}, "docs/report.txt", {}},
      {"text after the name",
       with([](FileCleanOptions& o) { o.useAddTextToName = true, o.textToAdd = u"-clean", o.addTextToNameOption = 1; }),
       "docs/report-clean.txt", {}},
      {"text in front of the name",
       with([](FileCleanOptions& o) { o.useAddTextToName = true, o.textToAdd = u"clean-"; }), "docs/clean-report.txt", {}},
      {"another option value keeps the name",
       with([](FileCleanOptions& o) { o.useAddTextToName = true, o.textToAdd = u"x", o.addTextToNameOption = 2; }),
       "docs/report.txt", {}},
      {"no text to add", with([](FileCleanOptions& o) { o.useAddTextToName = true; }), "docs/report.txt",
       {"WARNING: Use Add Text to Name specified, but no text provided"}},
      {"prefix, suffix and extension",
       with([](FileCleanOptions& o) { o.destNamePrefix = u"a-", o.destNameSuffix = u"-z", o.destNameExt = u"md"; }),
       "docs/a-report-z.md", {}},
      {"empty texts count as none", with([](FileCleanOptions& o) { o.destNamePrefix = u"", o.destNameExt = u""; }),
       "docs/report.txt", {}},
      {"the add-text option wins over prefix and suffix",
       with([](FileCleanOptions& o) { o.useAddTextToName = true, o.textToAdd = u"new-", o.destNamePrefix = u"old-"; }),
       "docs/new-report.txt", {}},
      {"a destination folder",
       with([](FileCleanOptions& o) { o.useDestinationFolder = true, o.destFolder = u"cleaned"; }),
       "docs/cleaned/report.txt", {}},
      {"a destination folder starting with a slash stays inside",
       with([](FileCleanOptions& o) { o.useDestinationFolder = true, o.destFolder = u"/abs"; }),
       "docs/abs/report.txt", {}},
      {"dot-dot steps up",
       with([](FileCleanOptions& o) { o.useDestinationFolder = true, o.destFolder = u"../out/deep"; }),
       "out/deep/report.txt", {}},
      {"the name options apply in the folder too",
       with([](FileCleanOptions& o) {
         o.useDestinationFolder = true, o.destFolder = u"cleaned", o.useAddTextToName = true,
         o.textToAdd = u"-clean", o.addTextToNameOption = 1;
       }),
       "docs/cleaned/report-clean.txt", {}},
      {"no destination folder", with([](FileCleanOptions& o) { o.useDestinationFolder = true; }), "docs/report.txt",
       {"WARNING: Use Destination Folder was specified, but no destination folder provided"}},
  };
  folder_.write("docs/report.txt", "");
  for (const Case& c : cases) {
    // The log is shared by all rows; without this, a warning from one would count against the
    // next.
    log_->lines.clear();
    EXPECT_EQ(cleaner_.calcResultPath(folder_ / "docs/report.txt", c.options), folder_ / c.expected) << c.what;
    EXPECT_EQ(log_->lines, c.warnings) << c.what;
    // calcResultPath does more than compute a name: the destination folder exists once it returns.
    EXPECT_TRUE(fs::is_directory((folder_ / c.expected).parent_path())) << c.what;
  }
}

TEST_F(FileCleanerTest, NamesWithoutAnExtensionOrWithALeadingDotGetNoDot) {
  FileCleanOptions after;
  after.useAddTextToName = true, after.textToAdd = u"-clean", after.addTextToNameOption = 1;
  // None of these files exists, and the paths are relative; the name is worked out from the path
  // alone.
  EXPECT_EQ(cleaner_.calcResultPath("docs/README", after), fs::path("docs/README-clean"));
  // A leading dot starts the name, not an extension, so the text goes at the very end.
  EXPECT_EQ(cleaner_.calcResultPath("docs/.profile", after), fs::path("docs/.profile-clean"));
  // Only the last extension is split off: a.tar is the name and .gz the extension.
  EXPECT_EQ(cleaner_.calcResultPath("docs/a.tar.gz", after), fs::path("docs/a.tar-clean.gz"));
  FileCleanOptions extension;
  // Given without its dot; the dot is added in the result.
  extension.destNameExt = u"txt";
  EXPECT_EQ(cleaner_.calcResultPath("docs/README", extension), fs::path("docs/README.txt"));
}

// A text with a run of spaces, in each encoding: read in it and written back in it, in place and
// into a folder beside the source.
TEST_F(FileCleanerTest, CleansPlainTextInItsEncodingInPlaceAndIntoAFolder) {
  struct Case {
    const char* encoding;
    std::string before;
    std::string after;
  };
  // The UTF-16 strings contain zero bytes, so their lengths are given: 2 for the byte order mark
  // and 2 for each of 7 characters make 16, and one space fewer makes 14. The literal is broken
  // after \xFE because the c that follows is a hex digit and would become part of the escape.
  const Case cases[] = {
      {"Unicode (UTF-8)", "caf\xC3\xA9  bar", "caf\xC3\xA9 bar"},
      {"Unicode (UTF-16)", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0 \0 \0b\0", 16),
       std::string("\xFF\xFE" "c\0a\0f\0\xE9\0 \0b\0", 14)},
      {"Western (ISO Latin 1)", "caf\xE9  bar", "caf\xE9 bar"},
      {"Western (Mac OS Roman)", "caf\x8E  bar", "caf\x8E bar"},
      {"Cyrillic (Windows)", "\xEF\xF0\xE8\xE2\xE5\xF2  \xEC\xE8\xF0", "\xEF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0"},
      {"Japanese (Shift JIS)", "\x93\xFA\x96\x7B  \x8C\xEA", "\x93\xFA\x96\x7B \x8C\xEA"},
  };
  for (const Case& c : cases) {
    for (const bool intoFolder : {false, true}) {
      SCOPED_TRACE(std::string(c.encoding) + (intoFolder ? " into a folder" : " in place"));
      log_->lines.clear();
      // Written anew for each round, since the in-place round before it has already changed the
      // file.
      const fs::path source = folder_.write("notes.txt", c.before);
      FileCleanOptions options = cleaning();
      // The same encoding on both sides, so apart from the removed space the bytes must come back
      // as they were.
      options.readEncoding = options.writeEncoding = fromUtf8(c.encoding);
      options.useDestinationFolder = intoFolder;
      if (intoFolder) options.destFolder = u"out";

      cleaner_.cleanSingleFile(source, options);

      EXPECT_EQ(folder_.read(intoFolder ? "out/notes.txt" : "notes.txt"), c.after);
      if (intoFolder) {
        // With a destination folder the source must keep both its spaces.
        EXPECT_EQ(folder_.read("notes.txt"), c.before);
      }
      // Comparing the whole list also rules out a second line, such as a warning.
      EXPECT_EQ(log_->lines, std::vector<std::string>{"-: " + source.string() + "  [public.plain-text][r:" +
                                                      c.encoding + "][w:" + c.encoding + "]"});
    }
  }
}

TEST_F(FileCleanerTest, AutomaticReadsByDetectionAndWritesUtf8) {
  // A lone E9 followed by a space is not valid UTF-8, so detection has to settle on a single-byte
  // encoding.
  const fs::path source = folder_.write("latin.txt", "Un caf\xE9  tr\xE8s bon, \xE0 c\xF4t\xE9 de la gare.");
  FileCleanOptions options = cleaning();
  options.readEncoding = options.writeEncoding = u"Automatic";
  cleaner_.cleanSingleFile(source, options);

  EXPECT_EQ(folder_.read("latin.txt"), "Un caf\xC3\xA9 tr\xC3\xA8s bon, \xC3\xA0 c\xC3\xB4t\xC3\xA9 de la gare.");
  ASSERT_EQ(log_->lines.size(), 1u);
  const std::string prefix = "-: " + source.string() + "  [public.plain-text][r:";
  // The accented letters used here have the same bytes in both encodings, so either name is a
  // right answer.
  EXPECT_TRUE(log_->lines[0] == prefix + "Western (ISO Latin 1)][w:Unicode (UTF-8)]" ||
              log_->lines[0] == prefix + "Western (Windows Latin 1)][w:Unicode (UTF-8)]")
      << log_->lines[0];
}

TEST_F(FileCleanerTest, KeepsTheLineEndingsAndAByteOrderMark) {
  // The literal is broken after the mark because the a that follows is a hex digit and would be
  // read as part of \xBF.
  const fs::path source = folder_.write("crlf.txt", "\xEF\xBB\xBF" "a  b\r\nc  d\r\n");
  cleaner_.cleanSingleFile(source, cleaning());
  EXPECT_EQ(folder_.read("crlf.txt"), "\xEF\xBB\xBF" "a b\r\nc d\r\n");
}

TEST_F(FileCleanerTest, ChoosesPlainOrUnsupportedByTypeAndExtensions) {
  // The line is the part of the log entry after the path, and cleaned tells which of the two
  // prefixes and contents to expect.
  struct Case {
    const char* name;
    std::vector<String> extensions;
    std::string line;  // after the path
    bool cleaned;
  };
  // The two notes.log rows differ only in the list of extensions: an unknown type is refused until
  // its extension is listed, and then cleaned as plain text. archive.zip shows that listing log
  // does not let other unknown types through.
  const Case cases[] = {
      {"page.html", {}, "  [public.html][r:Unicode (UTF-8)][w:Unicode (UTF-8)]", true},
      {"read.md", {}, "  [net.daringfireball.markdown][r:Unicode (UTF-8)][w:Unicode (UTF-8)]", true},
      {"data.xml", {}, "  [public.xml][r:Unicode (UTF-8)][w:Unicode (UTF-8)]", true},
      {"notes.log", {}, " (public.data) [unknown][unsupported]", false},
      {"notes.log", {u"log"}, "  [public.data][r:Unicode (UTF-8)][w:Unicode (UTF-8)]", true},
      {"archive.zip", {u"log"}, " (public.data) [unknown][unsupported]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_->lines.clear();
    const fs::path source = folder_.write(c.name, "<a>  b</a>");
    FileCleanOptions options = cleaning();
    options.extensions = c.extensions;
    cleaner_.cleanSingleFile(source, options);
    // "-: " starts the line of a cleaned file, "-- " that of one passed over.
    EXPECT_EQ(log_->lines, std::vector<std::string>{(c.cleaned ? "-: " : "-- ") + source.string() + c.line});
    EXPECT_EQ(folder_.read(c.name), c.cleaned ? "<a> b</a>" : "<a>  b</a>");
  }
}

TEST_F(FileCleanerTest, ACleanerThatNamesNothingRewritesTheTextInTheWriteEncoding) {
  const fs::path source = folder_.write("same.txt", "caf\xC3\xA9  bar");
  // An unknown cleaner is no error: the text passes through unchanged, both spaces included, but
  // is still converted. The é goes from C3 A9 to E9.
  FileCleanOptions options = cleaning(u"no such cleaner");
  // The encoding is found although the name is in lower case and lacks "Western".
  options.writeEncoding = u"iso latin 1";
  cleaner_.cleanSingleFile(source, options);
  EXPECT_EQ(folder_.read("same.txt"), "caf\xE9  bar");
}

TEST_F(FileCleanerTest, WithoutACleanerNothingIsRead) {
  const fs::path source = folder_.write("a.txt", "a  b");
  // Default options have no cleaner name, which is what stops the clean.
  cleaner_.cleanSingleFile(source, FileCleanOptions{});
  EXPECT_EQ(log_->lines, std::vector<std::string>{"cleanSingleFile: cleaner undefined -- action cancelled"});
  EXPECT_EQ(folder_.read("a.txt"), "a  b");
}

TEST_F(FileCleanerTest, AMissingOrUnreadableFileIsReportedAndNothingIsWritten) {
  platform::Log::Capture system;
  FileCleanOptions options = cleaning();
  options.extensions = {u"txt"};
  // Called directly, without the choice by type that cleanSingleFile makes. A missing file is
  // reported in the system log, not through the cleaner's own logger.
  cleaner_.cleanPlainTextFile(folder_ / "gone.txt", u"#REMOVE_EXTRA_SPACES", u"public.plain-text", options);
  EXPECT_TRUE(log_->lines.empty());
  EXPECT_EQ(system.systemLines(),
            std::vector<std::string>{"Could not locate " + path("gone.txt") + ". Make sure the file exists."});

  // A folder with a text file's name: its listed extension lets it through to reading, and the
  // reading fails.
  fs::create_directory(folder_ / "folder.txt");
  cleaner_.cleanSingleFile(folder_ / "folder.txt", options);
  ASSERT_EQ(log_->lines.size(), 1u);
  EXPECT_TRUE(log_->lines[0].starts_with("[Error] could not read file: " + path("folder.txt") + " - ("))
      << log_->lines[0];
}

// The cleaned text holds a character Latin-1 has no byte for: nothing is written, the failure is
// the only line, and the source keeps its bytes.
TEST_F(FileCleanerTest, ATextTheWriteEncodingCannotHoldLeavesTheSourceAlone) {
  const std::string before = "\xE6\x97\xA5\xE6\x9C\xAC  text";
  const fs::path source = folder_.write("jp.txt", before);
  FileCleanOptions options = cleaning();
  options.writeEncoding = u"Western (ISO Latin 1)";
  cleaner_.cleanSingleFile(source, options);
  EXPECT_EQ(folder_.read("jp.txt"), before);
  ASSERT_EQ(log_->lines.size(), 1u);
  EXPECT_EQ(log_->lines[0], "[Error] Write: The character U+65E5 at line 1, column 1 cannot be written in Western (ISO Latin 1).");
  // A text that was read and cleaned but could not be written counts as failed too.
  EXPECT_EQ(cleaner_.failedFiles(), 1u);
}

// Bytes that are no text in the asked encoding, nor in any detection finds: the line names the
// encoding the user asked for.
TEST_F(FileCleanerTest, AnUnreadableTextNamesTheAskedEncoding) {
  // Nearly UTF-8, an odd number of bytes.
  const std::string bytes = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln \xC3";
  // 19 bytes cannot be split into UTF-16 pairs, and the C3 at the end begins a UTF-8 sequence that
  // is never finished. The literal is broken after \x9F to keep the e out of the escape.
  const fs::path source = folder_.write("odd.txt", bytes);
  FileCleanOptions options = cleaning();
  options.readEncoding = u"Unicode (UTF-16)";
  cleaner_.cleanSingleFile(source, options);
  ASSERT_EQ(log_->lines.size(), 1u);
  EXPECT_TRUE(log_->lines[0].starts_with("[Error] could not read file: " + source.string() + " - (")) << log_->lines[0];
  // Detection is tried as well, but the message has to speak of the encoding in the options.
  EXPECT_NE(log_->lines[0].find("not valid Unicode (UTF-16)"), std::string::npos) << log_->lines[0];
  EXPECT_EQ(folder_.read("odd.txt"), bytes);
}

// Every way a file fails to be cleaned counts; a cleaned file does not.
TEST_F(FileCleanerTest, CountsTheFilesThatFailed) {
  platform::Log::Capture system;
  // A success first, so the count is seen to stay at 0 before the failures begin.
  cleaner_.cleanSingleFile(folder_.write("fine.txt", "a  b"), cleaning());
  EXPECT_EQ(cleaner_.failedFiles(), 0u);
  cleaner_.cleanSingleFile(folder_.write("a.txt", "a  b"), FileCleanOptions{});  // no cleaner
  FileCleanOptions plain = cleaning();
  plain.extensions = {u"txt"};
  cleaner_.cleanPlainTextFile(folder_ / "gone.txt", u"#REMOVE_EXTRA_SPACES", u"public.plain-text", plain);
  cleaner_.cleanSingleFile(folder_.write("bad.rtf", "not rich text"), cleaning());
  cleaner_.cleanSingleFile(folder_.write("picture.png", "\x89PNG"), cleaning());  // unsupported
  // No cleaner, a missing file, broken rich text and an unsupported type: four failures, one from
  // each.
  EXPECT_EQ(cleaner_.failedFiles(), 4u);
}

// A file stands where the destination folder would be made, so the write fails: the failure is
// logged instead of the success line.
TEST_F(FileCleanerTest, AFailedWriteIsLoggedWithoutTheSuccessLine) {
  const fs::path source = folder_.write("a.txt", "a  b");
  // A folder cannot be created under a name that a file already has.
  folder_.write("blocked", "a file, not a folder");
  FileCleanOptions options = cleaning();
  options.useDestinationFolder = true, options.destFolder = u"blocked";
  cleaner_.cleanSingleFile(source, options);
  ASSERT_EQ(log_->lines.size(), 1u);
  EXPECT_TRUE(log_->lines[0].starts_with("[Error] Write: ")) << log_->lines[0];
  EXPECT_EQ(folder_.read("a.txt"), "a  b");
}

TEST_F(FileCleanerTest, AnInPlaceCleanKeepsTheFileMode) {
  const fs::path source = folder_.write("a.txt", "a  b");
  // 0600 is narrower than what new files commonly get, so a clean that swapped in a fresh file
  // without copying the mode would show up.
  fs::permissions(source, fs::perms::owner_read | fs::perms::owner_write);
  cleaner_.cleanSingleFile(source, cleaning());
  EXPECT_EQ(fs::status(source).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileCleanerTest, WithoutALoggerTheLinesGoToTheSystemLog) {
  platform::Log::Capture system;
  const fs::path source = folder_.write("a.txt", "a  b");
  // cleaner_ was given a logger in SetUp, so this goes through the shared instance, which gets
  // none here.
  FileCleaner::shared().cleanSingleFile(source, cleaning());
  EXPECT_EQ(system.systemLines(), std::vector<std::string>{"-: " + source.string() +
                                                           "  [public.plain-text][r:Unicode (UTF-8)][w:Unicode (UTF-8)]"});
}

// A missing font counts as not bold. A font attribute holding some other kind of value would make
// std::get throw and fail the test.
bool isBold(const AttributedString& text, int64_t index) {
  const AttributeValue* font = text.attribute(AttributeName::Font, index);
  return font != nullptr && std::get<Font>(*font).traits.bold;
}

// Rich text stays rich: the cleaned RTF keeps the bold run and the document's paper size.
TEST_F(FileCleanerTest, CleansRtfAsRichText) {
  // Paper sizes in RTF are in twips, 20 to the point: 11900 / 20 = 595, the width expected below.
  // The bold run ends before the three spaces.
  const fs::path source = folder_.write("letter.rtf", "{\\rtf1\\ansi\\paperw11900\\paperh16840 {\\b Hello}   world}");
  cleaner_.cleanSingleFile(source, cleaning());

  EXPECT_EQ(log_->lines, std::vector<std::string>{"-: " + source.string() + "  [public.rtf]"});
  const Result<platform::RtfDocument> read = platform::RtfReader::read(folder_.read("letter.rtf"));
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->text.string(), u"Hello world");
  EXPECT_TRUE(isBold(read->text, 0));
  // Index 6 is the w of "world", just past "Hello" and the one space that is left.
  EXPECT_FALSE(isBold(read->text, 6));
  ASSERT_TRUE(read->attributes.paperSize.has_value());
  EXPECT_EQ(read->attributes.paperSize->width, 595);
}

// An RTFD package is one document: cleaned whole, its attachment kept, in place or into a folder.
TEST_F(FileCleanerTest, CleansAnRtfdPackageAsOneDocument) {
  AttributedString text(u"a  b ");
  // U+FFFC is the character that holds an attachment's place in the text. It has to survive the
  // clean, or the picture would lose its position.
  text.append(u"\uFFFC", {{AttributeName::Attachment, Attachment{u"dot.png", u"dot.png", {0x89, 'P', 'N', 'G'}}}});
  DocumentAttributes attributes;
  attributes.author = u"Ann";
  for (const bool intoFolder : {false, true}) {
    SCOPED_TRACE(intoFolder ? "into a folder" : "in place");
    log_->lines.clear();
    const fs::path source = folder_ / "note.rtfd";
    // Written again in each round, so the second one also starts with the double space.
    ASSERT_TRUE(platform::Rtfd::writeFolder(source, text, attributes).ok());
    FileCleanOptions options = cleaning();
    options.useDestinationFolder = intoFolder;
    if (intoFolder) options.destFolder = u"out";
    cleaner_.cleanSingleFile(source, options);

    EXPECT_EQ(log_->lines, std::vector<std::string>{"-: " + source.string() + "  [com.apple.rtfd]"});
    const Result<platform::RtfDocument> read = platform::Rtfd::readFolder(folder_ / (intoFolder ? "out/note.rtfd" : "note.rtfd"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read->text.string(), u"a b \uFFFC");
    // One space went, so the attachment has moved from index 5 to index 4.
    const AttributeValue* attachment = read->text.attribute(AttributeName::Attachment, 4);
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(std::get<Attachment>(*attachment).contents, (std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(read->attributes.author, u"Ann");
    if (intoFolder) {
      // The source package still has both spaces when the result went elsewhere.
      EXPECT_EQ(platform::Rtfd::readFolder(source)->text.string(), u"a  b \uFFFC");
    }
  }
}

// A package's picture keeps the size it shows at through a clean.
TEST_F(FileCleanerTest, CleaningAnRtfdKeepsThePictureSize) {
  folder_.write("shown.rtfd/dot.png", "\x89PNG");
  // The picture's size stands in the RTF text itself, not in the PNG. 65532 is U+FFFC in decimal,
  // the attachment's placeholder.
  folder_.write("shown.rtfd/TXT.rtf", "{\\rtf1 a  b {{\\NeXTGraphic dot.png \\width2880 \\height1440}\\u65532 }}");
  cleaner_.cleanSingleFile(folder_ / "shown.rtfd", cleaning());
  EXPECT_EQ(log_->lines, std::vector<std::string>{"-: " + path("shown.rtfd") + "  [com.apple.rtfd]"});
  const std::string rtf = folder_.read("shown.rtfd/TXT.rtf");
  // Both measures must come back unchanged. The writer puts no space between the two control
  // words, so the expected text differs there from the input.
  EXPECT_NE(rtf.find("a b {{\\NeXTGraphic dot.png \\width2880\\height1440}"), std::string::npos) << rtf;
}

TEST_F(FileCleanerTest, UnreadableRichFilesAreReportedAndLeftAlone) {
  const fs::path rtf = folder_.write("bad.rtf", "not rich text");
  // An RTFD folder without the TXT.rtf that holds its text, so there is nothing to read.
  fs::create_directory(folder_ / "empty.rtfd");
  cleaner_.cleanSingleFile(rtf, cleaning());
  cleaner_.cleanSingleFile(folder_ / "empty.rtfd", cleaning());
  // Asks for the rich-text route with a type it does not handle. It answers with a "not supported"
  // line and leaves the file alone, whatever the file's name says.
  cleaner_.cleanRichTextFile(rtf, u"#REMOVE_EXTRA_SPACES", u"public.html", cleaning());
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"[Error] Could not read file at: " + rtf.string(),
                                                   "[Error] Could not read RTFD file at: " + path("empty.rtfd"),
                                                   "-- " + rtf.string() + "  [public.html][currently not supported]"}));
  EXPECT_EQ(folder_.read("bad.rtf"), "not rich text");
}

// The destination cannot be made, so neither rich write lands: each logs its failure and no
// success line.
TEST_F(FileCleanerTest, AFailedRichWriteIsLoggedWithoutTheSuccessLine) {
  const fs::path rtf = folder_.write("a.rtf", "{\\rtf1 a  b}");
  const fs::path rtfd = folder_ / "b.rtfd";
  // No document attributes are passed: for this test the package just has to be readable, so that
  // the failure comes from the write.
  ASSERT_TRUE(platform::Rtfd::writeFolder(rtfd, AttributedString(u"a  b")).ok());
  // This file takes the name of the destination folder, which therefore cannot be made for either
  // document.
  folder_.write("blocked", "a file, not a folder");
  FileCleanOptions options = cleaning();
  options.useDestinationFolder = true, options.destFolder = u"blocked";
  cleaner_.cleanSingleFile(rtf, options);
  cleaner_.cleanSingleFile(rtfd, options);
  // Two lines for two files: a success line beside an error would make the count larger.
  ASSERT_EQ(log_->lines.size(), 2u);
  EXPECT_TRUE(log_->lines[0].starts_with("[Error] Write: ")) << log_->lines[0];
  EXPECT_TRUE(log_->lines[1].starts_with("[Error] Write: ")) << log_->lines[1];
  // The source must still hold its original bytes, double space included.
  EXPECT_EQ(folder_.read("a.rtf"), "{\\rtf1 a  b}");
}

}  // namespace
}  // namespace qv
