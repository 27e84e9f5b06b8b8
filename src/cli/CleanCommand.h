// "clean -c TOKEN_OR_NAME [FILE]": cleans the UTF-8 text of FILE (standard input when absent or
// "-") with the built-in or user cleaner that the token or display name names, and writes the
// result to standard output. The cleaner may also be given as "--cleaner NAME" or
// "--cleaner=NAME", once; "--" ends the options, so a FILE may start with "-".
//
// The text's line-ending style comes back as it went in. A cleaner that names nothing, a file
// that cannot be read, input that is not UTF-8 and a clean that stopped (its text grew past the
// bound of CleanLimit.h, or memory ran out) each give one line on standard error and exit status
// 2, with nothing on standard output.
#pragma once

#include "cli/CliCommand.h"

namespace qv::cli {

class CleanCommand final : public CliCommand {
 public:
  std::string_view name() const override { return "clean"; }
  std::string_view arguments() const override { return "-c TOKEN_OR_NAME [FILE]"; }
  std::string_view summary() const override {
    return "clean FILE (or standard input) with a cleaner, to standard output";
  }
  int run(const std::vector<std::string>& args) override;
};

}  // namespace qv::cli
