#include <string>
#include <vector>

#include "cli/CommandTable.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return qv::cli::CommandTable().run(args);
}
