// "runtime.workflow": runs a workflow from the user's "Workflows" folder (in the application's
// folder) on the plain text.
//
// A workflow here is an executable file named "<name>.workflow". It runs directly, never through
// a shell (platform::ChildProcess), with the text in UTF-8 on its standard input and no arguments;
// what it writes to standard output is its result. A run is bounded by the services'
// `runLimits.workflowRunTime` (engine/Services.h) and by `maxOutputBytes`; past either, the workflow and whatever it started are killed.
//
// Parameter "workflow_name": the file name, with or without the extension "workflow". It must be
// one path component: a name that holds "/" (an absolute path included) or is "." or ".." is
// refused with the line "Refused workflow name: <name>" before any file is looked at, so the
// answer says nothing about files outside the folder.
//
// Outcomes; all but the last leave the text unchanged:
//  - no name: logs "Could not find workflow: (null)"; no such file: nothing is logged;
//  - a workflow that cannot start, ends with a non-zero status, is killed or runs too long or
//    too loud: logs "runWorkflowAtURL Error: <reason>";
//  - output that `convertResultsToString` turns into nothing (bytes that are not UTF-8);
//  - otherwise the whole text becomes the output as plain text, with the attributes of the old
//    first character.
// While a workflow runs, the pasteboard "QuorvaneRunningAutomatorWorkflow" holds "YES"; after
// every run, whatever its outcome, "NO".
//
// Main thread only; a run blocks the caller, giving the services' wait hook (platform/WaitHook.h)
// its turns; a hook that asks to stop stops the workflow as the time limit does.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/UserBaseAction.h"
#include "platform/ChildProcess.h"

namespace qv {

class RunAutomatorAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  static constexpr StringView runningFlagPasteboard = u"QuorvaneRunningAutomatorWorkflow";
  static constexpr size_t maxOutputBytes = platform::ChildProcess::defaultOutputLimit;

  void performAction(AttributedString& text) override;
  String performActionOnPlainText(const String& input) const;
  // The workflow file's full path; nothing without a name, for a name that is not one path
  // component, or without a workflows folder.
  std::optional<std::filesystem::path> scriptPath() const;

  // A workflow's output as text: a string is itself; an array, the text of each element (strings
  // and numbers; others give "") each followed by a line feed; anything else (bytes) nothing.
  static std::optional<String> convertResultsToString(const Value& output);

  static void setRunningWorkflowFlag(bool running);
};

}  // namespace qv
