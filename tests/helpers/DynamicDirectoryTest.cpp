/*
 * Builds folder objects by chaining calls from a `Library` or `Documents` root and compares what
 * they report. A root given an explicit base has fixed results, while the URL under
 * `Library::root()` depends on the environment, so that test sets the variable first. `path()` is
 * relative to the base and ends without a slash; `url()` puts the base in front and adds one.
 */
#include "helpers/DynamicDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>


namespace qv {
namespace {

TEST(DynamicDirectory, NamesAndPathsFollowTheClasses) {
  Library library("/home/me/", {});
  auto workflows = library.applicationSupport().quorvane().workflows();
  EXPECT_EQ(library.applicationSupport().folderName(), u"Application Support");
  EXPECT_EQ(workflows.path(), u"Library/Application Support/Quorvane/Workflows");
  EXPECT_EQ(library.caches().path(), u"Library/Caches");
  EXPECT_EQ(library.caches().url(), "/home/me/Library/Caches/");
  EXPECT_EQ(workflows.custom(u"My Folder").path(), u"Library/Application Support/Quorvane/Workflows/My Folder");
  EXPECT_EQ(Documents("/home/me/", {}).url(), "/home/me/Documents/");
  EXPECT_EQ(DynamicDirectory::firstWord(u"Application_Support extra"), u"Application_Support");
}

TEST(DynamicDirectory, WorkflowsIsTheApplicationsOwnFolder) {
  setenv("XDG_DATA_HOME", "/tmp/qv-data", 1);
  auto workflows = Library::root().applicationSupport().quorvane().workflows();
  // The variable replaces the whole `Library/Application Support` part, which is absent from this
  // URL.
  EXPECT_EQ(workflows.url(), "/tmp/qv-data/Quorvane/Workflows/");
  unsetenv("XDG_DATA_HOME");
}

TEST(DynamicDirectory, ChildrenLeaveTheirParentUnchanged) {
  Library library("/base/", {});
  auto support = library.applicationSupport();
  auto first = support.custom(u"A");
  auto second = support.custom(u"B");
  // Had `custom()` changed its receiver, this count would have grown and the second path would
  // read `.../A/B`.
  EXPECT_EQ(support.previous().size(), 1u);
  EXPECT_EQ(first.path(), u"Library/Application Support/A");
  EXPECT_EQ(second.path(), u"Library/Application Support/B");
  EXPECT_EQ(Library::root().baseURL(), AppFolder::baseURL());
  EXPECT_TRUE(Library::root().previous().empty());
}

}  // namespace
}  // namespace qv
