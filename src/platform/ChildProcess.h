// ChildProcess runs one program to its end and collects what it writes to standard output.
//
// What callers may rely on:
//  - The program starts directly (posix_spawn), never through a shell: `arguments` reach it as
//    they are, as argv[1...], with argv[0] the program's path. It inherits the environment and
//    standard error; no other descriptor of this process leaks into it.
//  - Standard input is `input` when given, written while the output is read, so neither side can
//    block the other; a program that exits or closes its input early is not an error. Without
//    `input` it reads /dev/null, so it can never consume this process's own input.
//  - The program runs in a process group of its own. When its output would pass `outputLimit`
//    bytes, or it runs past `timeLimit`, the whole group is killed and the result says which; the
//    output is then dropped.
//  - `run` blocks until the program has ended and been reaped: with a time limit, for no longer
//    than the limit plus the moment a kill takes. It sleeps in poll() on the program's pipes and
//    its pidfd, never in a timed loop. A write to a program that has gone never raises SIGPIPE in
//    this process.
//  - With a `waitHook`, the whole run is one wait of that hook (WaitHook.h): the hook gets its turn
//    about every WaitHook::interval, and when it asks to stop, the group is killed and the result
//    is TimedOut, as at the time limit.
//
// Any thread may call `run`; it changes nothing process-wide.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WaitHook.h"

namespace qv::platform {

class ChildProcess {
 public:
  static constexpr size_t defaultOutputLimit = size_t{64} << 20;

  enum class Outcome {
    Exited,         // ran to its end; `exitStatus` tells how
    LaunchFailed,   // could not be started (missing, not executable, no resources)
    OutputTooLong,  // killed: output over the limit
    TimedOut,       // killed: ran past the time limit
  };

  struct Result {
    Outcome outcome = Outcome::LaunchFailed;
    // The exit code when the program exited; -1 when a signal ended it or it never ran.
    int exitStatus = -1;
    std::string output;  // everything written to standard output when it Exited; else empty

    bool succeeded() const { return outcome == Outcome::Exited && exitStatus == 0; }
  };

  struct Options {
    std::vector<std::string> arguments;
    std::optional<std::string> input;
    std::optional<std::chrono::milliseconds> timeLimit;
    size_t outputLimit = defaultOutputLimit;
    WaitHook* waitHook = nullptr;
  };

  static Result run(const std::filesystem::path& program, const Options& options);

  // The executable `name` in the first folder of the PATH that has one (never the working folder:
  // empty entries are skipped); empty when none has.
  static std::filesystem::path find(std::string_view name);
};

}  // namespace qv::platform
