/*
 * Runs batches of real files through a BatchFileProcessor and checks both the log it emits and the
 * bytes left on disk. The fixture starts the built-in engine and attaches a logger that collects
 * lines; the tests then write input into a temporary folder, call cleanFilePaths with a cleaner
 * name or a full set of options, and read log_->lines and the folder afterwards. Whole logs are
 * mostly compared, so the order of the lines matters as much as their text.
 */
#include "client/BatchFileProcessor.h"

#include <gtest/gtest.h>

#include "client/BatchLogLines.h"
#include "client/FileCleaner.h"
#include "support/ScopedServices.h"
#include "support/TemporaryFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::BatchLogLines;
using test::TemporaryFolder;

class BatchFileProcessorTest : public testing::Test {
 protected:
  void SetUp() override {
    services_.startBuiltinEngine();
    processor_.setLogger(log_);
  }

  test::ScopedServices services_;
  TemporaryFolder folder_;
  // Held here as well as handed to the processor, so a test can read or clear the lines between
  // runs.
  std::shared_ptr<BatchLogLines> log_ = std::make_shared<BatchLogLines>();
  BatchFileProcessor processor_;
};

TEST_F(BatchFileProcessorTest, AnEmptyRunLogsItsHeadingAndEnd) {
  processor_.cleanFilePaths({}, u"#REMOVE_EXTRA_SPACES");
  EXPECT_EQ(log_->lines, (std::vector<std::string>{"---CleanFiles---", "Cleaner: \"Remove Extra Spaces\"", "Files:",
                                                   "--end---"}));
  // The logger only appends, so without this lines[1] would still be the first run's cleaner line.
  log_->lines.clear();
  processor_.cleanFilePaths({}, u"not a cleaner");
  EXPECT_EQ(log_->lines[1], "Cleaner: \"not a cleaner\"");
}

TEST_F(BatchFileProcessorTest, WithoutACleanerTheRunLogsOneLineAndTouchesNothing) {
  const fs::path file = folder_.write("a.txt", "a  b");
  // Default options name no cleaner. The error is then the whole log, with neither heading nor end
  // line.
  processor_.cleanFilePaths({folder_.path()}, FileCleanOptions{});
  EXPECT_EQ(log_->lines, std::vector<std::string>{"Error: Cleaner Name undefined, action canceled."});
  EXPECT_EQ(folder_.read("a.txt"), "a  b");
}

TEST_F(BatchFileProcessorTest, LogsOneLinePerFileOfAFolder) {
  const fs::path a = folder_.write("docs/a.txt", "a  b");
  const fs::path page = folder_.write("docs/sub/page.html", "<p>a  b</p>");
  folder_.write("docs/image.png", "\x89PNG");
  folder_.write("docs/notes.log", "n  o");
  const fs::path rtf = folder_.write("docs/letter.rtf", "{\\rtf1 r  s}");
  // LOG is given in capitals and without a dot, yet notes.log is expected among the cleaned files.
  FileCleanOptions options = FileCleanOptions::fromDictionary(Value::Dictionary{
      {u"cleanerName", Value(u"Remove Extra Spaces")},
      {u"extensions", Value(Value::Array{Value(u"LOG")})},
      {u"useDestinationFolder", Value(u"1")},
      {u"destFolder", Value(u"clean")},
  });
  processor_.cleanFilePaths({folder_ / "docs"}, options);

  const std::string utf8 = "[r:Unicode (UTF-8)][w:Unicode (UTF-8)]";
  // Files come in path order, so sub/page.html follows notes.log. The image gets no line, and the
  // RTF line carries no encodings.
  EXPECT_EQ(log_->lines, (std::vector<std::string>{
                             "---CleanFiles---",
                             "Cleaner: \"Remove Extra Spaces\"",
                             "Files:",
                             "-: " + a.string() + "  [public.plain-text]" + utf8,
                             "-: " + rtf.string() + "  [public.rtf]",
                             "-: " + (folder_ / "docs/notes.log").string() + "  [public.data]" + utf8,
                             "-: " + page.string() + "  [public.html]" + utf8,
                             "--end---",
                         }));
  EXPECT_EQ(folder_.read("docs/clean/a.txt"), "a b");
  EXPECT_EQ(folder_.read("docs/clean/notes.log"), "n o");
  // The destination folder is made beside each source file, not once at the top:
  // docs/sub/page.html goes to docs/sub/clean/page.html.
  EXPECT_EQ(folder_.read("docs/sub/clean/page.html"), "<p>a b</p>");
  EXPECT_NE(folder_.read("docs/clean/letter.rtf").find("r s"), std::string::npos);
  EXPECT_EQ(folder_.read("docs/a.txt"), "a  b");
}

// Quoting is not idempotent: a file reached three ways in one run must get one level of quotes.
TEST_F(BatchFileProcessorTest, AFileReachedTwiceIsCleanedOnce) {
  const fs::path file = folder_.write("docs/a.txt", "text\n");
  fs::create_symlink(file, folder_ / "alias.txt");
  // The same file is named directly, through its folder, through a symlink and through a path with
  // dot-dot.
  processor_.cleanFilePaths({file, folder_ / "docs", folder_ / "alias.txt", folder_ / "docs/../docs/a.txt"},
                            u"#INCREASE_QUOTE_LEVEL");
  EXPECT_EQ(folder_.read("docs/a.txt"), " > text\n");
  // Three heading lines, one file line and the end line; a second cleaning would add a sixth.
  EXPECT_EQ(log_->lines.size(), 5u);
}

// a.txt is cleaned into ba.txt, which the run cleans next: it must read a's result, as it would
// if each file were written before the next is read.
TEST_F(BatchFileProcessorTest, AFileIsReadAfterTheResultThatReplacesIt) {
  folder_.write("a.txt", "text\n");
  folder_.write("ba.txt", "old\n");
  FileCleanOptions options;
  options.cleanerName = u"#INCREASE_QUOTE_LEVEL";
  // The text goes before the name, so a.txt yields ba.txt and ba.txt yields bba.txt.
  options.useAddTextToName = true, options.textToAdd = u"b";
  processor_.cleanFilePaths({folder_.path()}, options);
  EXPECT_EQ(folder_.read("ba.txt"), " > text\n");
  EXPECT_NE(folder_.read("bba.txt").find("text"), std::string::npos) << folder_.read("bba.txt");
}

// More files than one commit holds: every file is cleaned and logged in order.
TEST_F(BatchFileProcessorTest, ARunLongerThanOneCommitLogsEveryFileInOrder) {
  std::vector<std::string> expected = {"---CleanFiles---", "Cleaner: \"Remove Extra Spaces\"", "Files:"};
  // Three files past the limit force a second commit.
  for (size_t file = 0; file < FileCleaner::BatchFiles + 3; ++file) {
    const std::string number = std::to_string(file);
    std::string name = "f";  // appended, not concatenated: GCC 12 at -O3 reports a false overlap
    // Zero padding makes name order equal number order: 7 gives f0007 and 10 gives f0010, whereas
    // f10 would sort before f7. The number must have at most four digits, or the unsigned
    // subtraction wraps.
    name.append(4 - number.size(), '0');
    name += number;
    name += ".txt";
    const fs::path path = folder_.write(name, "a  b");
    expected.push_back("-: " + path.string() + "  [public.plain-text][r:Unicode (UTF-8)][w:Unicode (UTF-8)]");
  }
  expected.push_back("--end---");
  processor_.cleanFilePaths({folder_.path()}, u"#REMOVE_EXTRA_SPACES");
  EXPECT_EQ(log_->lines, expected);
  EXPECT_EQ(folder_.read("f0000.txt"), "a b");
  EXPECT_EQ(folder_.read("f0258.txt"), "a b");
}

}  // namespace
}  // namespace qv
