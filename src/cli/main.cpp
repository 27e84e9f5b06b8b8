#include <string>
#include <vector>

#include "cli/CommandTable.h"
#include "library/Bootstrap.h"

int main(int argc, char** argv) {
  // The engine starts with the first command that needs one.
  qv::Services::install(qv::makeServices());
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = qv::cli::CommandTable().run(args);
  qv::Services::install(nullptr);  // ends the engine and the library before static destruction
  return status;
}
