// "cleaners": lists the built-in library, then the user's cleaners by name, one cleaner a line:
// its token, a tab, its display name. Category labels are not cleaners and are left out. A user
// cleaner's token is the one "clean -c" runs it by: the key the library file stores it under.
#pragma once

#include "cli/CliCommand.h"

namespace qv::cli {

class CleanersCommand final : public CliCommand {
 public:
  std::string_view name() const override { return "cleaners"; }
  std::string_view arguments() const override { return ""; }
  std::string_view summary() const override { return "list the built-in and your cleaners: token, tab, name"; }
  int run(const std::vector<std::string>& args) override;
};

}  // namespace qv::cli
