// Listing the Workflows folder and resolving the workflow a cleaner names, which must never lead
// outside the folder.
#include "cleaner_editor/WorkflowFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TemporaryFolder.h"

namespace qv::cleaner_editor {
namespace {
namespace fs = std::filesystem;

// Makes the parent folders first, since a file stream does not create them. The unnamed stream
// closes the file at the end of its statement.
void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

struct WorkflowFixture : testing::Test {
  WorkflowFixture() : workflows(temporary.path() / "Workflows") {
    touch(workflows.folder() / "Tools" / "Clean.workflow");
    touch(workflows.folder() / "a.txt");
    touch(workflows.folder() / "Bundle.workflow" / "Contents" / "Inner.workflow");  // a package
    touch(temporary.path() / "Outside" / "Evil.workflow");
    fs::create_directory_symlink(temporary.path() / "Outside", workflows.folder() / "Linked");
  }
  // Must be declared before workflows: members are initialised in this order, and workflows is
  // built from temporary's path.
  test::TemporaryFolder temporary;
  WorkflowFolder workflows;
};

TEST_F(WorkflowFixture, ListsWorkflowsByRelativePathWithoutFollowingLinks) {
  // Names lose their ".workflow" ending and come sorted. Inner stays out because a package is
  // listed as one workflow and not searched.
  EXPECT_EQ(workflows.workflowList(), (std::vector<String>{u"Bundle", u"Tools/Clean"}));
}

TEST_F(WorkflowFixture, ResolvesNamesInsideTheFolderAndEverythingElseToTheFolder) {
  const fs::path clean = workflows.folder() / "Tools" / "Clean.workflow";
  // The Outside/Evil and Linked/Evil rows lead to a file that exists, so they are refused for
  // where they point and not because nothing is there.
  const std::vector<std::pair<StringView, fs::path>> cases{
      {u"Tools/Clean", clean},
      {u"Tools/Clean.workflow", clean},
      {u"", workflows.folder()},
      {u"../x", workflows.folder()},
      {u"Tools/../../Outside/Evil", workflows.folder()},
      {u"/etc/passwd", workflows.folder()},
      {u"Linked/Evil", workflows.folder()},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(toUtf8(name));
    EXPECT_EQ(workflows.workflowPath(name), expected);
  }
}

TEST(WorkflowFolder, AMissingFolderListsNothing) {
  // A folder that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(WorkflowFolder("/nonexistent/Workflows").workflowList().empty());
}

}  // namespace
}  // namespace qv::cleaner_editor
