/*
 * Passes the plain text through an external workflow and puts its output in place of the text.
 * performAction hands the characters to performActionOnPlainText, which checks the name, resolves
 * the file, runs it as a child process and converts the output. Each failure on that path returns
 * the input itself, so performAction needs no error state: an unchanged string means nothing to
 * replace. The running flag is shared through a named pasteboard and is set only around the child
 * process.
 */
#include "actions/RunAutomatorAction.h"

#include <system_error>

#include "engine/QV9ParamKey.h"
#include "engine/Services.h"
#include "helpers/DirectoryLocations.h"
#include "platform/AttributedString.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"
#include "platform/PlatformServices.h"

namespace qv {

namespace {

// One path component that names something inside the folder it is appended to.
bool isFileName(StringView name) {
  // The explicit count of 2 makes the search cover the NUL as well as the slash; without it the
  // set would end at the NUL.
  return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\0", 0, 2) == StringView::npos;
}

// Why a finished run is an error; nothing when it is not.
std::optional<std::string> runError(const platform::ChildProcess::Result& result) {
  using Outcome = platform::ChildProcess::Outcome;
  switch (result.outcome) {
    case Outcome::LaunchFailed: return "the workflow could not be started";
    case Outcome::TimedOut: return "the workflow did not finish in time and was stopped";
    case Outcome::OutputTooLong: return "the workflow's output exceeds the limit";
    case Outcome::Exited: break;
  }
  // The exit status counts only here, once the switch has returned for every outcome but Exited.
  if (result.exitStatus == 0) return std::nullopt;
  if (result.exitStatus < 0) return "the workflow was ended by a signal";
  return "the workflow ended with status " + std::to_string(result.exitStatus);
}

// Sets the running flag while it lives.
class RunningWorkflow {
 public:
  RunningWorkflow() { RunAutomatorAction::setRunningWorkflowFlag(true); }
  ~RunningWorkflow() { RunAutomatorAction::setRunningWorkflowFlag(false); }
  RunningWorkflow(const RunningWorkflow&) = delete;
  RunningWorkflow& operator=(const RunningWorkflow&) = delete;
};

}  // namespace


// Builds the path without checking that the file exists, which is left to the caller. The name is
// checked here too, since this method can be called on its own.
std::optional<std::filesystem::path> RunAutomatorAction::scriptPath() const {
  const String name = stringParam(QV9ParamKey::workflowName);
  if (!isFileName(name)) return std::nullopt;
  std::optional<std::filesystem::path> folder = DirectoryLocations::applicationSupportSubDirectory(u"Workflows");
  if (!folder) return std::nullopt;
  std::filesystem::path path = *folder / std::filesystem::path(toUtf8(name));
  // Appends to the file name without a separator: "a.b" becomes "a.b.workflow", while "a.workflow"
  // stays as it is.
  if (path.extension() != ".workflow") path += ".workflow";
  return path;
}

void RunAutomatorAction::setRunningWorkflowFlag(bool running) {
  std::shared_ptr<platform::Pasteboard> flag = platform::Pasteboard::named(runningFlagPasteboard);
  flag->clearContents();
  flag->setString(running ? u"YES" : u"NO", platform::PasteboardTypeString);
}

std::optional<String> RunAutomatorAction::convertResultsToString(const Value& output) {
  if (const String* text = output.string()) return *text;
  const Value::Array* items = output.array();
  if (items == nullptr) return std::nullopt;
  String joined;
  for (const Value& item : *items) joined += item.stringValue() + u'\n';
  return joined;
}

String RunAutomatorAction::performActionOnPlainText(const String& input) const {
  if (!hasParameter(QV9ParamKey::workflowName)) {
    platform::Log::out("Could not find workflow: (null)");
    return input;
  }
  const String name = stringParam(QV9ParamKey::workflowName);
  // An empty name is not logged as refused; scriptPath then gives nothing for it and the input
  // comes back silently.
  if (!name.empty() && !isFileName(name)) {
    platform::Log::out("Refused workflow name: " + toUtf8(name));
    return input;
  }
  std::optional<std::filesystem::path> path = scriptPath();
  std::error_code error;
  // With the error_code overload a failed lookup does not throw but counts as a missing file.
  if (!path || !std::filesystem::exists(*path, error)) return input;

  platform::ChildProcess::Options options;
  options.input = toUtf8(input);
  options.timeLimit = services().runLimits.workflowRunTime;
  options.outputLimit = maxOutputBytes;
  options.waitHook = platform::platformServices().waitHook.get();
  platform::ChildProcess::Result result;
  {
    // The inner scope resets the flag as soon as the run ends, before the result is examined, and
    // also if the run throws.
    RunningWorkflow running;
    result = platform::ChildProcess::run(*path, options);
  }
  if (std::optional<std::string> reason = runError(result)) {
    platform::Log::out("runWorkflowAtURL Error: " + *reason);
    return input;
  }
  const Value output = isValidUtf8(result.output) ? Value(fromUtf8(result.output))
                                                  : Value(Data(result.output.begin(), result.output.end()));
  return convertResultsToString(output).value_or(input);
}

void RunAutomatorAction::performAction(AttributedString& text) {
  const String result = performActionOnPlainText(text.string());
  // Replacing even with equal characters would spread the first character's attributes over the
  // whole text, so this comparison is what keeps the styling after a failed run.
  if (result != text.string()) text.replaceCharacters(Range{0, text.length()}, result);
}

}  // namespace qv
