// "runtime.workflow": runs a workflow file from the user's "Workflows" folder (in the application's
// folder) on the plain text.
//
// Parameter "workflow_name": the file name, with or without the extension "workflow". A missing
// name logs "Could not find workflow: <name>"; a missing file changes nothing. This system has no
// workflow engine, so a workflow that exists cannot run: the attempt is bracketed by the running
// flag (the pasteboard "QuorvaneRunningAutomatorWorkflow" holds "YES" during it and "NO" after),
// logs "runWorkflowAtURL Error: <reason>" and leaves the text unchanged.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/UserBaseAction.h"

namespace qv {

class RunAutomatorAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  static constexpr StringView runningFlagPasteboard = u"QuorvaneRunningAutomatorWorkflow";

  void performAction(AttributedString& text) override;
  String performActionOnPlainText(const String& input) const;
  // The workflow file's full path; nothing without a name or a workflows folder.
  std::optional<std::filesystem::path> scriptPath() const;

  static void setRunningWorkflowFlag(bool running);
};

}  // namespace qv
