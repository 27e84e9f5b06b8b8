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

namespace qv {
namespace {

namespace fs = std::filesystem;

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
  fs::path data_;
};

TEST_F(RunAutomator, NamesWithAndWithoutTheExtensionFindTheSameFile) {
  const auto bare = named(u"Clean Up").scriptPath();
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare, named(u"Clean Up.workflow").scriptPath());
  EXPECT_EQ(bare->filename(), "Clean Up.workflow");
  EXPECT_EQ(bare->parent_path().filename(), "Workflows");
}

TEST_F(RunAutomator, EveryOutcomeLeavesTheText) {
  const AttributedString original(u"a\nb", {{AttributeName::Link, Url{u"http://x.org/"}}});
  platform::Log::Capture capture;

  AttributedString text = original;
  RunAutomatorAction().performAction(text);
  EXPECT_EQ(text, original);
  EXPECT_EQ(capture.outLines(), std::vector<std::string>{"Could not find workflow: (null)"});

  named(u"Missing").performAction(text);
  EXPECT_EQ(text, original);
  EXPECT_EQ(capture.outLines().size(), 1u);

  const fs::path file = *named(u"Clean Up").scriptPath();
  std::ofstream(file) << "workflow";
  named(u"Clean Up").performAction(text);
  EXPECT_EQ(text, original);
  ASSERT_EQ(capture.outLines().size(), 2u);
  EXPECT_EQ(capture.outLines()[1].rfind("runWorkflowAtURL Error: ", 0), 0u);
  EXPECT_EQ(platform::Pasteboard::named(RunAutomatorAction::runningFlagPasteboard)->strings(),
            std::vector<String>{u"NO"});
}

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
    ASSERT_NE(factory, nullptr) << toUtf8(identifier);
    AttributedString text(u"text");
    platform::Log::Capture capture;
    (*factory)(Value::Dictionary{{String(QV9ParamKey::name), u"Make Sticky"}})->performAction(text);
    EXPECT_EQ(text, AttributedString(u"text")) << toUtf8(identifier);
  }
}

}  // namespace
}  // namespace qv
