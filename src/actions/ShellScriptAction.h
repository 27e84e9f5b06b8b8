// "runtime.shellscript": a shell command step. Performing it leaves the text unchanged (no
// parameter names a command; the catalogue's "shell_path" is not read).
//
// `runWithCommand` runs "/bin/bash" with the arguments "-c" and the command (platform::ChildProcess),
// and answers what the command wrote to its standard output, decoded as UTF-8. The command is passed
// as one argument, never pasted into another command line. Standard input reads nothing
// (/dev/null), so a command cannot consume the caller's input; standard error is inherited. The
// call blocks until the command ends. Output beyond `maxOutputBytes` is not kept: the command and
// what it started are stopped and the answer is
// "--- Error running command - Output exceeds the limit ---". Output that is not UTF-8 answers
// "--- Error running command - Unable to initialize string from file data ---"; a shell that cannot
// be started answers "--- Error running command - Unable to launch /bin/bash ---".
#pragma once

#include <cstddef>

#include "engine/UserBaseAction.h"
#include "platform/ChildProcess.h"

namespace qv {

class ShellScriptAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  static constexpr size_t maxOutputBytes = platform::ChildProcess::defaultOutputLimit;

  void performAction(AttributedString& text) override;

  static String runWithCommand(const String& command);
  // The same with the shell program and output limit given (tests use these).
  static String runWithCommand(const String& command, const char* shellPath, size_t outputLimit);
};

}  // namespace qv
