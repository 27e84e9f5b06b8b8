// CommandTable is the command line's entry: it picks the command named by the first argument and
// runs it, and answers "--help" and "--version" itself (also "COMMAND --help").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace qv::cli {

class CommandTable {
 public:
  // Every command the tool knows, in the order the usage lists them.
  CommandTable();

  // Runs the command line `args` (without the program name); answers the exit status.
  int run(const std::vector<std::string>& args);

  std::string usage() const;

 private:
  CliCommand* command(std::string_view name) const;

  std::vector<std::unique_ptr<CliCommand>> commands_;
};

}  // namespace qv::cli
