// The Agent pane finds the agent program only as an executable file in its place.
#include "app/QVPrefsQuorvaneMenuController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Log.h"
#include "support/TemporaryFolder.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

TEST(QVPrefsQuorvaneMenuController, FindsOnlyAnExecutableFileAndLooksOnce) {
  struct Case {
    const char* what;
    // Puts something, or nothing, at the path where the agent is looked for.
    std::function<void(const fs::path& agent)> make;
    bool found;
  };
  const Case cases[] = {
      {"nothing there", [](const fs::path&) {}, false},
      {"a folder", [](const fs::path& agent) { fs::create_directories(agent); }, false},
      {"a file without execute permission", [](const fs::path& agent) { std::ofstream(agent) << "x"; }, false},
      {"an executable file",
       [](const fs::path& agent) {
         std::ofstream(agent) << "#!/bin/sh\n";
         // A file made by a stream has no execute permission, so it is added after writing.
         fs::permissions(agent, fs::perms::owner_all);
       },
       true},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so nothing made for one case is found by the next.
    test::TemporaryFolder prefix;
    const fs::path agent = QVPrefsQuorvaneMenuController::agentPath(prefix.path());
    // The parent folders exist in every case, leaving the agent itself as the only difference.
    fs::create_directories(agent.parent_path());
    c.make(agent);
    QVPrefsQuorvaneMenuController pane(prefix.path(), {});
    // Capturing starts before the first look, which logs one line on success and none on failure.
    platform::Log::Capture capture;
    pane.ensureViewLoaded();
    EXPECT_EQ(pane.foundEmbeddedAgent(), c.found) << c.what;
    EXPECT_EQ(capture.outLines(), c.found ? std::vector<std::string>{"Found embedded agent"} : std::vector<std::string>{})
        << c.what;

    fs::remove_all(agent);  // the answer was kept from the first look
    // The executable case is the telling one: a second look would now answer false, while the
    // other cases are false either way.
    EXPECT_EQ(pane.foundEmbeddedAgent(), c.found) << c.what;
  }
}

}  // namespace
}  // namespace qv::app
