// One command of the command-line tool ("clean", "cleaners", ...): its name, how it is called, and
// what it does. The command table (CommandTable.h) holds one instance of each and dispatches to it.
//
// A command writes its results to standard output and its errors, one line each, to standard
// error; it answers the process's exit status.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::cli {

inline constexpr int ExitSuccess = 0;
// Every failure: bad arguments, a cleaner that names nothing, input that cannot be read.
inline constexpr int ExitFailure = 2;

class CliCommand {
 public:
  virtual ~CliCommand() = default;

  virtual std::string_view name() const = 0;
  // The arguments after the name, as the usage shows them ("-c TOKEN_OR_NAME [FILE]").
  virtual std::string_view arguments() const = 0;
  // One line for the command list.
  virtual std::string_view summary() const = 0;

  // `args` are the arguments after the command's name.
  virtual int run(const std::vector<std::string>& args) = 0;
};

// Writes "quorvane: " and `message` as one line to standard error; answers ExitFailure.
int fail(std::string_view message);

}  // namespace qv::cli
