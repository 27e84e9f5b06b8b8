/*
 * Builds archives in memory with ZipPackageWriter and opens them with ZipPackageReader. Opening
 * checks the archive's structure and the number of entries, while the size limits and damage to
 * compressed data show up only when an entry is read. That is why a bounded or damaged archive
 * opens here and fails later, at entry().
 */
#include "platform/ZipPackage.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

std::string archiveOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  ZipPackageWriter writer;
  for (const auto& [name, contents] : entries) writer.add(name, contents);
  return writer.archive().value();
}

TEST(ZipPackage, WritesEntriesThatReadBack) {
  ZipPackageWriter writer;
  writer.add("a.txt", "first");
  writer.add("folder/b.bin", std::string("\0\1\2", 3), ZipPackageWriter::Compression::Stored);
  // Adding a name again replaces the earlier contents.
  writer.add("a.txt", "replaced");
  Result<ZipPackageReader> reader = ZipPackageReader::open(writer.archive().value());
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(reader->entry("a.txt").value(), "replaced");
  EXPECT_EQ(reader->entry("folder/b.bin").value(), std::string("\0\1\2", 3));
  EXPECT_TRUE(reader->contains("folder/b.bin"));
  EXPECT_FALSE(reader->contains("b.bin"));
  EXPECT_FALSE(reader->entry("missing").ok());
}

TEST(ZipPackage, KeepsToItsLimits) {
  // A small archive that inflates to a megabyte: refused past the entry limit and the total limit,
  // whatever its headers claim, because the limit counts what is inflated.
  const std::string archive = archiveOf({{"big", std::string(1 << 20, 'x')}, {"small", "yes"}});
  ASSERT_LT(archive.size(), 10000u);
  // The limit is half of big's 1 << 20 bytes, so big fails; that failure must not stop small from
  // being read.
  Result<ZipPackageReader> bounded = ZipPackageReader::open(archive, {.maxEntryBytes = 1 << 19});
  ASSERT_TRUE(bounded.ok());
  EXPECT_FALSE(bounded->entry("big").ok());
  EXPECT_EQ(bounded->entry("small").value(), "yes");

  // Reading big uses 1048576 bytes of the total and leaves 2, one short of the 3 in small, so the
  // order of these reads matters.
  Result<ZipPackageReader> totalled = ZipPackageReader::open(archive, {.maxTotalBytes = (1 << 20) + 2});
  ASSERT_TRUE(totalled.ok());
  EXPECT_TRUE(totalled->entry("big").ok());
  EXPECT_FALSE(totalled->entry("small").ok());

  EXPECT_FALSE(ZipPackageReader::open(archive, {.maxEntries = 1}).ok());
}

TEST(ZipPackage, RefusesDamagedArchivesAndEntries) {
  std::string archive = archiveOf({{"entry", std::string(5000, 'y') + "end"}});
  EXPECT_FALSE(ZipPackageReader::open("").ok());
  EXPECT_FALSE(ZipPackageReader::open("not a zip archive at all").ok());
  // Cuts into the end record, which a zip reader needs to find the directory.
  EXPECT_FALSE(ZipPackageReader::open(archive.substr(0, archive.size() - 5)).ok());
  // Damage inside the deflated data: the entry fails as a whole.
  archive[40] = static_cast<char>(archive[40] ^ 0x55);
  archive[41] = static_cast<char>(archive[41] ^ 0x55);
  Result<ZipPackageReader> damaged = ZipPackageReader::open(archive);
  // The directory is untouched, so opening still succeeds.
  ASSERT_TRUE(damaged.ok());
  EXPECT_FALSE(damaged->entry("entry").ok());
}

}  // namespace
}  // namespace qv::platform
