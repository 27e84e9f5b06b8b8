/*
 * Builds a small real folder tree on disk, runs the collector over parts of it and compares the
 * returned paths, in order, with a fixed list. A file gets in by its type or by its extension. The
 * helper sets the extensions and then collects, so a call starts from its own extensions and not
 * from those of the call before. The last test reads the system log instead of the returned paths.
 */
#include "client/FileCollector.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "support/TemporaryFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::TemporaryFolder;

// With these types alone the .txt, .md, .rtf and .rtfd entries of the tree are taken, while
// notes.log needs an extension to get in.
const std::vector<String> BatchTypes = {String(platform::kUTTypeText), String(platform::kUTTypeRTF),
                                        String(platform::kUTTypeRTFD)};

class FileCollectorTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.write("docs/a.txt", "a");
    folder_.write("docs/.h.txt", "hidden");
    folder_.write("docs/notes.log", "log");
    folder_.write("docs/d.rtfd/TXT.rtf", "{\\rtf1 d}");
    folder_.write("docs/sub/b.md", "b");
    folder_.write("docs/sub/c.rtf", "{\\rtf1 c}");
    folder_.write("docs/.hidden/e.txt", "e");
    folder_.write("elsewhere/f.txt", "f");
    // The linked folder holds f.txt, which would match by type, so following the link would show
    // up as an extra path in the results.
    fs::create_directory_symlink(folder_ / "elsewhere", folder_ / "docs/link");
  }

  // Leaving out the extensions passes nullopt, which clears any set earlier in the same test.
  std::vector<fs::path> collect(std::vector<fs::path> paths, std::optional<std::vector<String>> extensions = {}) {
    collector_.setExtensions(std::move(extensions));
    return collector_.collectFiles(paths, BatchTypes);
  }

  TemporaryFolder folder_;
  FileCollector collector_;
};

// Depth first in name order; hidden entries, the package's insides and the linked folder are left out.
TEST_F(FileCollectorTest, WalksFoldersDeeplyAndKeepsPackagesWhole) {
  const fs::path docs = folder_ / "docs";
  EXPECT_EQ(collect({docs}), (std::vector<fs::path>{docs / "a.txt", docs / "d.rtfd", docs / "sub/b.md", docs / "sub/c.rtf"}));
  // The extension adds to the types and does not replace them: the four earlier paths stay and
  // notes.log joins them.
  EXPECT_EQ(collect({docs}, std::vector<String>{u"log"}),
            (std::vector<fs::path>{docs / "a.txt", docs / "d.rtfd", docs / "notes.log", docs / "sub/b.md", docs / "sub/c.rtf"}));
  // Five and not nine, so the second run replaced the four paths of the first.
  EXPECT_EQ(collector_.collection().size(), 5u);
}

TEST_F(FileCollectorTest, TakesGivenFilesAndPackagesAsTheyAreAndKeepsRepeats) {
  const fs::path docs = folder_ / "docs";
  // Results follow the order of the arguments. The .log file is dropped although it was given
  // directly, the missing path is passed over, and b.md comes twice: from the walk of sub and by
  // itself.
  EXPECT_EQ(collect({docs / "d.rtfd", docs / "notes.log", folder_ / "missing.txt", docs / "sub", docs / "sub/b.md"}),
            (std::vector<fs::path>{docs / "d.rtfd", docs / "sub/b.md", docs / "sub/c.rtf", docs / "sub/b.md"}));
}

TEST_F(FileCollectorTest, ExtensionsMatchInLowerCaseAndAnEmptyOneOnlyAnEmptyEntry) {
  folder_.write("x/LOUD.LOG", "x");
  // The length is explicit because the text starts with a NUL, where a plain literal would end.
  folder_.write("x/plain", std::string_view("\0\1", 2));
  EXPECT_EQ(collect({folder_ / "x"}, std::vector<String>{u"log"}), std::vector<fs::path>{folder_ / "x/LOUD.LOG"});
  EXPECT_EQ(collect({folder_ / "x"}, std::vector<String>{u""}), std::vector<fs::path>{folder_ / "x/plain"});
}

TEST_F(FileCollectorTest, LogsTheCollectionAndFolderErrorsToTheSystemLog) {
  fs::create_directory(folder_ / "docs/locked");
  fs::permissions(folder_ / "docs/locked", fs::perms::none);
  platform::Log::Capture system;
  collect({folder_ / "docs/sub"});
  EXPECT_EQ(system.systemLines(), std::vector<std::string>{"collected files: (" + (folder_ / "docs/sub/b.md").string() +
                                                           ", " + (folder_ / "docs/sub/c.rtf").string() + ")"});
  collect({folder_ / "docs/locked"});
  // Access comes back before the skip, because GTEST_SKIP leaves the test at once.
  fs::permissions(folder_ / "docs/locked", fs::perms::owner_all);
  if (geteuid() == 0) GTEST_SKIP() << "root lists any folder";
  // The capture keeps growing, so index 0 is still the line of the first run.
  EXPECT_EQ(system.systemLines()[1], "Error: Permission denied found for " + (folder_ / "docs/locked").string());
  EXPECT_EQ(system.systemLines()[2], "collected files: ()");
}

}  // namespace
}  // namespace qv
