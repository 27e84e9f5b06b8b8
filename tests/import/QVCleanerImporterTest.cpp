/*
 * Pins the static rules that decide what can be imported and how it is read. A path is turned into
 * a kind through its registered type, and the kind then says whether the file is read as a
 * container or as a single cleaner. The last test covers the type lists offered for import and
 * export. No records are read here, so the files' contents do not matter.
 */
#include "import/QVCleanerImporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

// XDG_CACHE_HOME has to be set before the tests run.
fs::path scratch(const char* name) { return fs::path(std::getenv("XDG_CACHE_HOME")) / name; }

fs::path writeFile(const char* name, const char* contents = "text\n") {
  const fs::path path = scratch(name);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(path) << contents;
  return path;
}

TEST(QVCleanerImporter, FindsTheKindOfAFileFromItsRegisteredType) {
  // The package kinds are recognized on folders alone, so these two are created as folders.
  fs::create_directories(scratch("library.quorvane9data"));
  fs::create_directories(scratch("Old.quorvane8data"));
  const struct {
    fs::path file;
    ImportFileType kind;
  } cases[] = {
      {writeFile("a.ccleaner"), ImportFileType::v5cleaner},
      {writeFile("b.qvcleaner"), ImportFileType::v7cleaner},
      {writeFile("c.quorvane8cleaner"), ImportFileType::v8cleaner},
      {writeFile("d.quorvane8library"), ImportFileType::v8library},
      {writeFile("e.QUORVANE9CLEANER"), ImportFileType::v9cleaner},  // extensions ignore case
      {scratch("library.quorvane9data"), ImportFileType::v9database},
      {scratch("Old.quorvane8data"), ImportFileType::v8database},
      // A package type needs a folder: a regular file of that name is only text.
      {writeFile("f.quorvane9data"), ImportFileType::unknown},
      {writeFile("notes.txt"), ImportFileType::unknown},
      {scratch("missing.quorvane9cleaner"), ImportFileType::unknown},
  };
  for (const auto& [file, kind] : cases) {
    EXPECT_EQ(QVCleanerImporter::fileTypeFrom(file), kind) << file;
    // Validity is no separate rule: a file is valid exactly when its kind is known.
    EXPECT_EQ(QVCleanerImporter::isValidWithFile(file), kind != ImportFileType::unknown) << file;
  }
}

TEST(QVCleanerImporter, TakesOnlyTheElevenImportTypesExactly) {
  EXPECT_EQ(QVCleanerImporter::fileTypeForTypeIdentifier(u"com.ostrevan.quorvane.???"), ImportFileType::v6cleaner);
  EXPECT_EQ(QVCleanerImporter::fileTypeForTypeIdentifier(u"com.ostrevan.quorvane.database6"),
            ImportFileType::v6database);
  // Identifiers are compared exactly, so one capital letter makes them unknown, although file
  // extensions ignore case.
  EXPECT_EQ(QVCleanerImporter::fileTypeForTypeIdentifier(u"Com.ostrevan.quorvane.qv9cleaner"),
            ImportFileType::unknown);
  EXPECT_EQ(QVCleanerImporter::fileTypeForTypeIdentifier(u"public.plain-text"), ImportFileType::unknown);
  EXPECT_FALSE(importFileUTI(u"Com.ostrevan.quorvane.qv9cleaner"));
  EXPECT_EQ(importFileUTI(u"com.ostrevan.quorvane.qv8library"), ImportFileUTI::v8library);
}

TEST(QVCleanerImporter, EveryKindButTheFiveCleanerKindsIsReadAsAContainer) {
  // Values 0 to 11 are all the kinds there are, as 12 and -1 give none: eleven import types and
  // unknown. Unknown therefore counts as a container too.
  for (int raw = 0; raw <= 11; ++raw) {
    const bool single = raw == 1 || raw == 3 || raw == 5 || raw == 8 || raw == 11;
    EXPECT_EQ(QVCleanerImporter::isContainerType(*importFileType(raw)), !single) << raw;
  }
  EXPECT_FALSE(importFileType(12));
  EXPECT_FALSE(importFileType(-1));
}

TEST(QVCleanerImporter, ListsTheTypesThePanelsOffer) {
  const std::vector<String> importTypes = QVCleanerImporter::allowedImportFileTypes();
  ASSERT_EQ(importTypes.size(), 11u);
  EXPECT_EQ(importTypes.front(), u"com.ostrevan.quorvane.ccleaner");
  EXPECT_EQ(importTypes.back(), u"com.ostrevan.quorvane.qv9cleaner");
  // Older generations can be read, but export offers the generation-9 types alone.
  EXPECT_EQ(QVCleanerImporter::allowedExportTypes(), std::vector<String>{u"com.ostrevan.quorvane.qv9cleaner"});
  EXPECT_EQ(QVCleanerImporter::allowedExportLibraryTypes(),
            std::vector<String>{u"com.ostrevan.quorvane.qv9library"});
}

}  // namespace
}  // namespace qv
