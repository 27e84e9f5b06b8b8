/*
 * Runs a shell command in a child process and answers its output as a string, or a fixed message
 * when that fails. The one-argument form fills in the shell and the limit for the full form.
 */
#include "actions/ShellScriptAction.h"

#include "platform/ChildProcess.h"

namespace qv {

namespace {

constexpr char16_t launchFailure[] = u"--- Error running command - Unable to launch /bin/bash ---";
constexpr char16_t decodeFailure[] =
    u"--- Error running command - Unable to initialize string from file data ---";
constexpr char16_t limitFailure[] = u"--- Error running command - Output exceeds the limit ---";

}  // namespace

void ShellScriptAction::performAction(AttributedString&) {}

String ShellScriptAction::runWithCommand(const String& command) {
  return runWithCommand(command, "/bin/bash", maxOutputBytes);
}

String ShellScriptAction::runWithCommand(const String& command, const char* shellPath, size_t outputLimit) {
  platform::ChildProcess::Options options;
  options.arguments = {"-c", toUtf8(command)};
  options.outputLimit = outputLimit;
  const platform::ChildProcess::Result result = platform::ChildProcess::run(shellPath, options);
  // Tested before the general check, because this outcome also differs from Exited and would
  // otherwise be reported as a launch failure.
  if (result.outcome == platform::ChildProcess::Outcome::OutputTooLong) return limitFailure;
  if (result.outcome != platform::ChildProcess::Outcome::Exited) return launchFailure;
  if (!isValidUtf8(result.output)) return decodeFailure;
  return fromUtf8(result.output);
}

}  // namespace qv
