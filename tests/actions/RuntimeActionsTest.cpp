// The workflow, service and shell actions, and the command map rows of the runtime family.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "actions/QVPerformServiceAction.h"
#include "actions/RunAutomatorAction.h"
#include "actions/ShellScriptAction.h"
#include "engine/CommandMap.h"
#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"
#include "support/CountingWaitHook.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Points XDG_DATA_HOME at a folder of this process, so the workflows a test writes stay out of the
// user's own data. The process id in the name keeps test programs that run side by side apart.
class RunAutomator : public testing::Test {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("qv-workflows-" + std::to_string(::getpid()));
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(data_);
  }
  static RunAutomatorAction named(const String& name) {
    return RunAutomatorAction(Value::Dictionary{{String(QV9ParamKey::workflowName), name}});
  }
  // An executable shell script at `path`.
  static void writeProgram(const fs::path& path, const std::string& body) {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and run.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  // The workflow `name` in the workflows folder.
  static void writeWorkflow(const String& name, const std::string& body) {
    // The name must be one that scriptPath accepts, because the result is dereferenced unchecked.
    // The stream creates no folders, so the workflows folder has to exist once scriptPath has
    // returned.
    writeProgram(*named(name).scriptPath(), body);
  }
  // Reads the last string on the flag pasteboard. A flag that was never written gives an empty
  // string, which the tests can tell from "NO".
  static String runningFlag() {
    const auto strings = platform::Pasteboard::named(RunAutomatorAction::runningFlagPasteboard)->strings();
    return strings.empty() ? String() : strings.back();
  }
  fs::path data_;
};

TEST_F(RunAutomator, RunsTheWorkflowOnThePlainTextAndTakesItsOutput) {
  // The script prints its argument count and then its standard input in capitals. The expected
  // "0|" therefore shows that the text arrives on standard input and not as an argument.
  writeWorkflow(u"Shout", "printf '%s|' \"$#\"; tr a-z A-Z");
  AttributedString text(u"ab", {{AttributeName::Link, Url{u"http://x.org/"}}});
  text.append(u"\ncd\u00e9", {});
  named(u"Shout.workflow").performAction(text);
  EXPECT_EQ(text.string(), u"0|AB\nCD\u00e9");
  // Position 6 is the "D" of the output, which came from the part without a link. The link there
  // shows that the whole output takes the attributes of the old first character.
  EXPECT_NE(text.attribute(AttributeName::Link, 6), nullptr);  // the old first character's
  EXPECT_EQ(runningFlag(), u"NO");
}

TEST_F(RunAutomator, FailedRunsLogTheirReasonAndLeaveTheText) {
  test::ScopedServices services;
  // Far below the 30 seconds that the first case sleeps, so that case ends by the limit and not by
  // itself.
  services->runLimits.workflowRunTime = std::chrono::milliseconds(200);
  struct Case {
    std::string body;
    std::string line;  // logged; empty for none
  };
  // The last case writes the single byte 0xFF, which is not valid UTF-8. That program ends with
  // status 0, so nothing is logged, yet the text must still stay.
  const Case cases[] = {
      {"sleep 30", "runWorkflowAtURL Error: the workflow did not finish in time and was stopped"},
      {"cat; exit 2", "runWorkflowAtURL Error: the workflow ended with status 2"},
      {"printf '\\377'", ""},  // output that is not text
  };
  for (const Case& c : cases) {
    writeWorkflow(u"Failing", c.body);
    // Made anew for each case, so the lines compared below belong to this run alone.
    platform::Log::Capture capture;
    AttributedString text(u"kept");
    named(u"Failing").performAction(text);
    EXPECT_EQ(text.string(), u"kept") << c.body;
    EXPECT_EQ(capture.outLines(), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
        << c.body;
    // The flag must be back at "NO" after a failure too, not just after a run that worked.
    EXPECT_EQ(runningFlag(), u"NO") << c.body;
  }
}

TEST_F(RunAutomator, AStopAskedWhileItRunsEndsTheWorkflowAsItsTimeLimitDoes) {
  test::ScopedServices services;
  // The hook is set to 3, and the count checked below must be exactly 3: the run may not go on
  // waiting once the stop has been asked.
  auto hook = std::make_shared<test::CountingWaitHook>(3);
  services->waitHook = hook;
  writeWorkflow(u"Slow", "sleep 20; echo late");
  platform::Log::Capture capture;
  AttributedString text(u"kept");
  const auto start = std::chrono::steady_clock::now();
  named(u"Slow").performAction(text);
  // The script sleeps for 20 seconds, so returning within 2 shows that the wait was cut short and
  // did not run to the script's own end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(text.string(), u"kept");
  EXPECT_EQ(capture.outLines(),
            std::vector<std::string>{"runWorkflowAtURL Error: the workflow did not finish in time and was stopped"});
  EXPECT_EQ(hook->turns, 3);
  EXPECT_EQ(runningFlag(), u"NO");
}

TEST_F(RunAutomator, RefusesNamesThatAreNotOneFileNameWhateverLiesOutside) {
  // A program beside the workflows folder, and one elsewhere, that a path could reach.
  const fs::path outside = named(u"x").scriptPath()->parent_path().parent_path() / "Outside.workflow";
  writeProgram(outside, "echo reached");
  // Relative and absolute paths, the two dot names and a name with a slash. "../Missing" has no
  // file behind it and must get the same answer as "../Outside", so the refusal does not depend on
  // what is on disk.
  const String names[] = {u"../Outside", u"../Outside.workflow", u"../Missing", String(fromUtf8(outside.string())),
                          u"/bin/sh", u"..", u".", u"a/b"};
  for (const String& name : names) {
    platform::Log::Capture capture;
    EXPECT_EQ(named(name).scriptPath(), std::nullopt) << toUtf8(name);
    AttributedString text(u"kept");
    named(name).performAction(text);
    EXPECT_EQ(text.string(), u"kept") << toUtf8(name);
    // Exactly one line is expected, so a refused name must not go on to log a run error as well.
    EXPECT_EQ(capture.outLines(), std::vector<std::string>{"Refused workflow name: " + toUtf8(name)});
  }
}

// A string passes through as it is. A list gives each item followed by a line break, with numbers
// written out, so "a" and 1 become "a\n1\n". A bare number or raw data gives no string.
TEST(RunAutomatorAction, ConvertsTextAndListsOfValues) {
  EXPECT_EQ(RunAutomatorAction::convertResultsToString(Value(u"one\ntwo")), u"one\ntwo");
  EXPECT_EQ(RunAutomatorAction::convertResultsToString(Value(Value::Array{Value(u"a"), Value(int64_t{1})})),
            u"a\n1\n");
  EXPECT_EQ(RunAutomatorAction::convertResultsToString(Value(int64_t{3})), std::nullopt);
  EXPECT_EQ(RunAutomatorAction::convertResultsToString(Value(Data{0xff})), std::nullopt);
}

// The extension is added just when it is missing; otherwise the second name would end in it twice
// and the paths would differ.
TEST_F(RunAutomator, NamesWithAndWithoutTheExtensionFindTheSameFile) {
  const auto bare = named(u"Clean Up").scriptPath();
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare, named(u"Clean Up.workflow").scriptPath());
  EXPECT_EQ(bare->filename(), "Clean Up.workflow");
  EXPECT_EQ(bare->parent_path().filename(), "Workflows");
}

TEST_F(RunAutomator, EveryOutcomeLeavesTheText) {
  const AttributedString original(u"a\nb", {{AttributeName::Link, Url{u"http://x.org/"}}});
  // One capture spans all three runs below, so the expected line counts add up from step to step.
  platform::Log::Capture capture;

  AttributedString text = original;
  RunAutomatorAction().performAction(text);
  EXPECT_EQ(text, original);
  EXPECT_EQ(capture.outLines(), std::vector<std::string>{"Could not find workflow: (null)"});

  named(u"Missing").performAction(text);
  EXPECT_EQ(text, original);
  // Still one line: a well-formed name without a file logs nothing, unlike a missing name.
  EXPECT_EQ(capture.outLines().size(), 1u);

  const fs::path file = *named(u"Clean Up").scriptPath();
  // A file written this way has no execute permission, so the workflow is found but cannot be
  // started.
  std::ofstream(file) << "workflow";
  named(u"Clean Up").performAction(text);
  EXPECT_EQ(text, original);
  ASSERT_EQ(capture.outLines().size(), 2u);
  // Finding the prefix at position 0 means that the line starts with it; the reason after it is
  // left open.
  EXPECT_EQ(capture.outLines()[1].rfind("runWorkflowAtURL Error: ", 0), 0u);
  EXPECT_EQ(platform::Pasteboard::named(RunAutomatorAction::runningFlagPasteboard)->strings(),
            std::vector<String>{u"NO"});
}

// The text reads like a command, but the test pins down just that it stays as it was, even with a
// shell path given.
TEST(ShellScriptAction, PerformingChangesNothingWhateverTheParameters) {
  const AttributedString original(u"echo hi > /dev/null");
  AttributedString text = original;
  ShellScriptAction(Value::Dictionary{{String(QV9ParamKey::shellPath), u"/bin/bash"}}).performAction(text);
  EXPECT_EQ(text, original);
}

TEST(ShellScriptAction, RunWithCommandAnswersTheCommandsOutput) {
  struct Case {
    String command;
    String expected;
  };
  // The first case writes the two UTF-8 bytes of an accented e and shows that the shell sees
  // itself as /bin/bash. In the second, read fails at once, so standard input is empty. "exit 3"
  // gives an empty string: a failing status alone produces no error text.
  const Case cases[] = {
      {u"printf 'h\\xc3\\xa9 %s' \"$0\"", u"h\u00e9 /bin/bash"},
      // The command is one argument to the shell: its text is never split into other commands' arguments.
      {u"printf '%s|' \"$#\"; read -r line || printf eof", u"0|eof"},
      {u"printf '\\xff'", u"--- Error running command - Unable to initialize string from file data ---"},
      {u"exit 3", u""},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(ShellScriptAction::runWithCommand(row.command), row.expected) << toUtf8(row.command);
  }
}

// The launch message names /bin/bash even though another path was passed in, so its wording is
// fixed. "yes" never stops by itself, so the second call returns only because the limit of 65536
// cuts it off.
TEST(ShellScriptAction, RunWithCommandFailsClearlyWithoutAShellOrPastTheLimit) {
  EXPECT_EQ(ShellScriptAction::runWithCommand(u"true", "/no/such/bash", 100),
            u"--- Error running command - Unable to launch /bin/bash ---");
  EXPECT_EQ(ShellScriptAction::runWithCommand(u"yes", "/bin/bash", 1 << 16),
            u"--- Error running command - Output exceeds the limit ---");
}

TEST(RuntimeActionFamily, IdentifiersMakeActionsThatLeaveTheText) {
  for (StringView identifier : {QV9Identifier::textPerformService, QV9Identifier::runtimeWorkflow,
                                QV9Identifier::runtimeShellScript, QV9Identifier::textCopyToClip,
                                QV9Identifier::textHyperlinks2Text}) {
    const CommandMap::Factory* factory = CommandMap::shared().find(identifier);
    // Stops the test for an identifier without a row, since the factory is called through this
    // pointer below.
    ASSERT_NE(factory, nullptr) << toUtf8(identifier);
    AttributedString text(u"text");
    platform::Log::Capture capture;
    (*factory)(Value::Dictionary{{String(QV9ParamKey::name), u"Make Sticky"}})->performAction(text);
    EXPECT_EQ(text, AttributedString(u"text")) << toUtf8(identifier);
  }
}

}  // namespace
}  // namespace qv
