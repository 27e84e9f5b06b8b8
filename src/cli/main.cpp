#include <string>
#include <vector>

#include "cli/CommandTable.h"
#include "library/Bootstrap.h"

int main(int argc, char** argv) {
  // The engine starts with the first command that needs one.
  qv::Services::install(qv::makeServices());
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qv::cli::CommandTable().run(args);
}
