/*
 * Checks, on the real file system, how the per-user application folders are found or created and
 * how a folder is packed into a zip file. The fixture redirects the data folder through an
 * environment variable, so the expected paths start at data_. Some lookups create what they name
 * and others just compute a path, and the tests tell them apart by looking at the disk. The
 * application folder name is static state that outlasts a call and steers the lookups after it.
 */
#include "helpers/DirectoryLocations.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "helpers/QVDataArchiver.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/Uuid.h"
#include "platform/Zip.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using platform::Log;

// Points the per-user data folder at a fresh temporary folder.
class DirectoryLocationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unique name keeps this test's folders apart from those of another test or process
    // running at the same time.
    data_ = fs::temp_directory_path() / ("qv-dirs-" + toUtf8(platform::makeUuid()));
    fs::create_directories(data_);
    // The last argument makes setenv replace a value already present in the environment.
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(data_);
  }
  fs::path data_;
};

TEST_F(DirectoryLocationsTest, FindsOrCreatesTheApplicationFolders) {
  EXPECT_EQ(DirectoryLocations::applicationSupportDirectory(), data_ / "Quorvane");
  EXPECT_TRUE(fs::is_directory(data_ / "Quorvane"));
  EXPECT_EQ(DirectoryLocations::applicationSupportSubDirectory(u"Workflows"), data_ / "Quorvane" / "Workflows");
  EXPECT_TRUE(fs::is_directory(data_ / "Quorvane" / "Workflows"));
  EXPECT_EQ(DirectoryLocations::file(u"x.plist", u"Backups"), data_ / "Quorvane" / "Backups" / "x.plist");
  EXPECT_EQ(DirectoryLocations::fileInApplicationSupportDirectory(u"lib"), data_ / "Quorvane" / "lib");
  // The read-only lookup answers the path without creating the folder, which the next line
  // confirms.
  EXPECT_EQ(DirectoryLocations::readOnlyApplicationSupportDirectoryWithName(u"Other"), data_ / "Other");
  EXPECT_FALSE(fs::exists(data_ / "Other"));
}

TEST_F(DirectoryLocationsTest, AFileInTheWayIsAnError) {
  // A regular file now holds the name, so no directory can be made there.
  platform::writeFileAtomically(data_ / "Blocked", "x");
  const String name = u"Blocked";
  DirectoryLocationError error;
  EXPECT_FALSE(DirectoryLocations::findOrCreateDirectory(SearchPathDirectory::ApplicationSupport,
                                                         SearchPathDomainMask::User, &name, &error));
  EXPECT_EQ(error.domain, "DirectoryLocationDomain");
  EXPECT_EQ(error.code, DirectoryLocationError::FileExists);
  EXPECT_EQ(error.localizedDescription, "File exists at requested directory location.");

  Log::Capture capture;
  EXPECT_FALSE(DirectoryLocations::applicationSupportDirectoryWithName(name));
  // The URL-style lookups answer the location even when it could not be made.
  EXPECT_EQ(DirectoryLocations::kq_URLForApplicationSupportDirectoryWithName(name), data_ / "Blocked");
  DirectoryLocations::setKq_appFolderName(name);
  EXPECT_EQ(DirectoryLocations::kq_URLForApplicationSupportSubDirectory(u"Sub"), data_ / "Blocked" / "Sub");
  // The name is shared by the whole process, so it is put back before the checks below, where a
  // failing ASSERT would leave the test early.
  DirectoryLocations::setKq_appFolderName(u"Quorvane");
  auto lines = capture.systemLines();
  ASSERT_EQ(lines.size(), 4u);
  // rfind with position 0 tests for a prefix. What follows it in the message isn't compared.
  EXPECT_EQ(lines[0].rfind("Unable to find or create application support directory:\n", 0), 0u);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("createDirectoryAtURL error: ", 0), 0u) << i;
}

TEST_F(DirectoryLocationsTest, NamedFoldersFollowTheApplicationFolderName) {
  EXPECT_EQ(DirectoryLocations::kq_appFolderName(), u"Quorvane");
  EXPECT_EQ(DirectoryLocations::kq_URLForApplicationSupportSubDirectory(u"Workflows"), data_ / "Quorvane" / "Workflows");
  EXPECT_EQ(DirectoryLocations::kq_URLForApplicationSupportDirectoryWithAppendedComponents({u"a", u"b.txt"}),
            data_ / "Quorvane" / "a" / "b.txt");
  // Appending components builds a path and creates none of its folders, unlike the subdirectory
  // lookup above.
  EXPECT_FALSE(fs::exists(data_ / "Quorvane" / "a"));
  EXPECT_EQ(DirectoryLocations::kq_URLForApplicationUserScriptsDirectory(), data_ / "Quorvane" / "Scripts");

  // Intermediate folders are made too: "A/B" creates both levels. An empty list, tried next,
  // counts as success.
  EXPECT_TRUE(DirectoryLocations::kq_buildAppSupportFolderStructures({u"A/B", u"C"}));
  EXPECT_TRUE(fs::is_directory(data_ / "Quorvane" / "A" / "B"));
  EXPECT_TRUE(DirectoryLocations::kq_buildAppSupportFolderStructures({}));
  platform::writeFileAtomically(data_ / "Quorvane" / "F", "x");
  Log::Capture capture;
  // "F" is a file, so "F/G" can't be created. One failed path makes the whole result false but
  // doesn't stop the loop over the others.
  EXPECT_FALSE(DirectoryLocations::kq_buildAppSupportFolderStructures({u"F/G", u"H"}));
  EXPECT_TRUE(fs::is_directory(data_ / "Quorvane" / "H"));  // the next path is still made
  auto lines = capture.systemLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Error create folder structure");
  EXPECT_EQ(lines[1], "path = F/G");

  DirectoryLocations::setKq_appFolderName(u"Quorvane Test");
  EXPECT_EQ(DirectoryLocations::kq_URLForApplicationSupportDirectory(), data_ / "Quorvane Test");
}

TEST_F(DirectoryLocationsTest, ArchivesAFolder) {
  fs::create_directories(data_ / "lib" / "inner");
  platform::writeFileAtomically(data_ / "lib" / "inner" / "a.txt", "a");
  EXPECT_TRUE(QVDataArchiver::archiveDataAtURL(data_ / "lib", data_ / "backup.zip"));
  // Entries are relative to the archived folder, so they start with "inner/" and not "lib/inner/".
  // A subfolder has an entry of its own, ending in a slash.
  EXPECT_EQ(platform::Zip::list(data_ / "backup.zip"), (std::vector<std::string>{"inner/", "inner/a.txt"}));
  // A source folder that doesn't exist is reported by the result, not by an exception.
  EXPECT_FALSE(QVDataArchiver::archiveDataAtURL(data_ / "missing", data_ / "other.zip"));
}

}  // namespace
}  // namespace qv
