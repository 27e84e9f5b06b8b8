// The arguments a launch hands over: paths made absolute against the launching process's folder,
// the agent flag and URLs as they are.
#include "app/LaunchArguments.h"

#include <gtest/gtest.h>

namespace qv::app {
namespace {

TEST(LaunchArguments, PathsBecomeAbsoluteAgainstTheLaunchingFolderAndTheRestStaysAsGiven) {
  const std::vector<String> given{u"export.csv", u"../notes/a b.txt", u"/tmp/x.txt", u"--agentmode",
                                  u"quorvane9://prefs-general", u""};
  const std::vector<String> resolved = withAbsolutePaths(given, "/home/me/docs");
  EXPECT_EQ(resolved, (std::vector<String>{u"/home/me/docs/export.csv", u"/home/me/docs/../notes/a b.txt", u"/tmp/x.txt",
                                           u"--agentmode", u"quorvane9://prefs-general", u""}));
  EXPECT_EQ(fileArguments(resolved), (std::vector<std::filesystem::path>{"/home/me/docs/export.csv",
                                                                         "/home/me/docs/../notes/a b.txt", "/tmp/x.txt"}));
}

}  // namespace
}  // namespace qv::app
