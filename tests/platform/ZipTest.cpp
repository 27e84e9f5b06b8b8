/*
 * Zips a small folder tree on disk, lists the archive and extracts it again. The fixture gives
 * each test a fresh folder holding two files, a subfolder and a symbolic link. zipFolder and
 * extract return something that is true on failure, hence ASSERT_FALSE where they should succeed;
 * list is the other way round and gives the names on success.
 */
#include "platform/Zip.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <fstream>

#include "platform/FileIO.h"
#include "platform/Uuid.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qv-zip-" + toUtf8(makeUuid()));
    fs::create_directories(root_ / "src" / "sub");
    writeFileAtomically(root_ / "src" / "a.txt", "alpha");
    writeFileAtomically(root_ / "src" / "sub" / "b.txt", "beta");
    fs::create_symlink("/etc/passwd", root_ / "src" / "link");
  }
  // remove_all deletes the link itself and does not follow it.
  void TearDown() override { fs::remove_all(root_); }

  static std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
};

TEST_F(ZipTest, StoresTheFolderContentsByRelativePath) {
  ASSERT_FALSE(Zip::zipFolder(root_ / "src", root_ / "out.zip"));
  EXPECT_EQ(sorted(*Zip::list(root_ / "out.zip")), (std::vector<std::string>{"a.txt", "sub/", "sub/b.txt"}));
  ASSERT_FALSE(Zip::extract(root_ / "out.zip", root_ / "back"));
  EXPECT_EQ(readFile(root_ / "back" / "sub" / "b.txt"), "beta");
  EXPECT_FALSE(fs::exists(root_ / "back" / "link"));  // links are never stored
}

TEST_F(ZipTest, KeepsTheParentFolderWhenAsked) {
  // The empty last part gives the path a trailing slash, so its filename() is empty; the entries
  // must still start with src/.
  ASSERT_FALSE(Zip::zipFolder(root_ / "src" / "", root_ / "out.zip", true));
  EXPECT_EQ(sorted(*Zip::list(root_ / "out.zip")),
            (std::vector<std::string>{"src/", "src/a.txt", "src/sub/", "src/sub/b.txt"}));
}

TEST_F(ZipTest, EmptyFolderGivesAnEmptyArchive) {
  fs::create_directories(root_ / "empty");
  ASSERT_FALSE(Zip::zipFolder(root_ / "empty", root_ / "empty.zip"));
  // An empty list counts as success, unlike the false result of a failed one.
  EXPECT_EQ(Zip::list(root_ / "empty.zip"), std::vector<std::string>{});
}

TEST_F(ZipTest, FailuresAreReported) {
  EXPECT_TRUE(Zip::zipFolder(root_ / "missing", root_ / "out.zip"));
  EXPECT_TRUE(Zip::zipFolder(root_ / "src" / "a.txt", root_ / "out.zip"));
  EXPECT_FALSE(fs::exists(root_ / "out.zip"));
  EXPECT_TRUE(Zip::zipFolder(root_ / "src", root_ / "no" / "such" / "out.zip"));
  EXPECT_FALSE(Zip::list(root_ / "src" / "a.txt"));
}

TEST_F(ZipTest, ExtractionNeverLeavesTheDestination) {
  int status = 0;
  zip_t* archive = zip_open((root_ / "evil.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &status);
  ASSERT_TRUE(archive);
  static const char kBytes[] = "x";
  // The final 0 tells libzip not to free the buffer, which it reads at zip_close, so kBytes must
  // still exist then.
  zip_file_add(archive, "../escaped.txt", zip_source_buffer(archive, kBytes, 1, 0), ZIP_FL_ENC_UTF_8);
  ASSERT_EQ(zip_close(archive), 0);
  EXPECT_TRUE(Zip::extract(root_ / "evil.zip", root_ / "dest"));
  // From dest, ../ leads to root_, where the file would land.
  EXPECT_FALSE(fs::exists(root_ / "escaped.txt"));
}

}  // namespace
}  // namespace qv::platform
