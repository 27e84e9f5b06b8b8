#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/CountingWaitHook.h"

namespace qv::platform {
namespace {

using namespace std::chrono_literals;
using Outcome = ChildProcess::Outcome;

ChildProcess::Result shell(const std::string& script, ChildProcess::Options options = {}) {
  options.arguments = {"-c", script};
  return ChildProcess::run("/bin/sh", options);
}

TEST(ChildProcess, PassesArgumentsAndInputAsTheyAreAndCollectsTheOutput) {
  const std::string large(3 << 20, 'x');  // far more than a pipe holds, both ways at once
  struct Case {
    std::string script;
    std::optional<std::string> input;
    std::string output;
    int exitStatus;
  };
  const Case cases[] = {
      {"printf '%s|' \"$1\" \"$#\"", std::nullopt, "|0|", 0},  // no arguments beyond the script
      {"cat", std::nullopt, "", 0},                          // no input: /dev/null
      {"cat", std::string("a\nb"), "a\nb", 0},
      {"cat", large, large, 0},
      {"exit 3", large, "", 3},  // never reads its input: no SIGPIPE here
      {"printf ok; kill -9 $$", std::nullopt, "ok", -1},
      {"exec >&-; cat > /dev/null", large, "", 0},  // its output ends before its input does
  };
  for (const Case& c : cases) {
    ChildProcess::Options options;
    options.input = c.input;
    options.timeLimit = 20s;
    const ChildProcess::Result result = shell(c.script, options);
    EXPECT_EQ(result.outcome, Outcome::Exited) << c.script;
    EXPECT_EQ(result.exitStatus, c.exitStatus) << c.script;
    EXPECT_TRUE(result.output == c.output) << c.script;
  }

  ChildProcess::Options options;
  options.arguments = {"%s|%s", "$HOME; echo", "two words"};
  EXPECT_EQ(ChildProcess::run("/usr/bin/printf", options).output, "$HOME; echo|two words");
}

TEST(ChildProcess, StopsTheWholeGroupAtTheTimeLimitOrTheOutputLimit) {
  ChildProcess::Options options;
  options.timeLimit = 200ms;
  // Still running with its output closed; or gone, leaving a child that holds the output open.
  for (const char* script : {"sleep 30", "exec >&-; sleep 30", "sleep 30 & printf started"}) {
    const ChildProcess::Result result = shell(script, options);
    EXPECT_EQ(result.outcome, Outcome::TimedOut) << script;
    EXPECT_EQ(result.output, "") << script;
  }

  options.timeLimit.reset();
  options.outputLimit = 1 << 16;
  const ChildProcess::Result flood = shell("yes", options);
  EXPECT_EQ(flood.outcome, Outcome::OutputTooLong);
  EXPECT_EQ(flood.output, "");
}

TEST(ChildProcess, GivesTheWaitHookItsTurnsWhileTheProgramRuns) {
  // Output still open, then output closed while the program goes on: both phases are waits.
  for (const char* script : {"sleep 0.4; printf ok", "printf ok; exec >&-; sleep 0.4"}) {
    test::CountingWaitHook hook;
    ChildProcess::Options options;
    options.waitHook = &hook;
    const ChildProcess::Result result = shell(script, options);
    EXPECT_EQ(result.outcome, Outcome::Exited) << script;
    EXPECT_EQ(result.output, "ok") << script;
    EXPECT_GE(hook.turns, 4) << script;  // 400 ms in turns of 50 ms
    EXPECT_LE(hook.turns, 40) << script;  // turns wait; they do not spin
    EXPECT_EQ(hook.started, 1);
    EXPECT_EQ(hook.ended, 1);
  }
}

TEST(ChildProcess, StopsTheWholeGroupWhenTheWaitHookSaysSoAsAtTheTimeLimit) {
  for (const char* script : {"sleep 30", "exec >&-; sleep 30", "sleep 30 & printf started"}) {
    test::CountingWaitHook hook(3);
    ChildProcess::Options options;
    options.timeLimit = 20s;
    options.waitHook = &hook;
    const auto start = std::chrono::steady_clock::now();
    const ChildProcess::Result result = shell(script, options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << script;
    EXPECT_EQ(result.outcome, Outcome::TimedOut) << script;
    EXPECT_EQ(result.output, "") << script;
    EXPECT_EQ(hook.turns, 3) << script;
    EXPECT_EQ(hook.ended, 1) << script;
  }
}

TEST(ChildProcess, ReportsAProgramThatCannotStart) {
  EXPECT_EQ(ChildProcess::run("/no/such/program", {}).outcome, Outcome::LaunchFailed);
  EXPECT_EQ(ChildProcess::run("/etc/hostname", {}).outcome, Outcome::LaunchFailed);  // not executable
  EXPECT_EQ(ChildProcess::run("/tmp", {}).outcome, Outcome::LaunchFailed);
}

}  // namespace
}  // namespace qv::platform
