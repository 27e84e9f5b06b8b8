/*
 * Builds one command object per subcommand and dispatches to them by name. The two hand-written
 * commands come first, then one ScriptCommand for each syntax in ScriptCommand::syntaxes; usage
 * prints them in that order. run handles help and version requests before it looks a command up,
 * and passes on the arguments after the name.
 */
#include "cli/CommandTable.h"

#include <cstdio>

#include "cli/CleanCommand.h"
#include "cli/CleanersCommand.h"
#include "cli/ScriptCommand.h"

namespace qv::cli {

int fail(std::string_view message) {
  // A string_view need not end in a null character, so the precision bounds what is printed.
  std::fprintf(stderr, "quorvane: %.*s\n", static_cast<int>(message.size()), message.data());
  return ExitFailure;
}

CommandTable::CommandTable() {
  commands_.push_back(std::make_unique<CleanCommand>());
  commands_.push_back(std::make_unique<CleanersCommand>());
  for (ScriptCommandSyntax& syntax : ScriptCommand::syntaxes()) {
    commands_.push_back(std::make_unique<ScriptCommand>(std::move(syntax)));
  }
}

std::string CommandTable::usage() const {
  std::string text = "usage: quorvane COMMAND [ARGUMENTS]\n       quorvane --help | --version\n\ncommands:\n";
  for (const auto& command : commands_) {
    constexpr size_t Column = 32;  // where summaries start; a longer call has its summary on the next line
    std::string call = std::string(command->name()) + " " + std::string(command->arguments());
    // Summaries line up after 34 characters, the indent of 2 included. "clean -c TOKEN_OR_NAME
    // [FILE]" has 29, so 3 blanks follow it; from 31 on, the summary moves to a new line behind 34
    // blanks.
    call += call.size() + 2 > Column ? "\n" + std::string(Column + 2, ' ') : std::string(Column - call.size(), ' ');
    text += "  " + call + std::string(command->summary()) + "\n";
  }
  return text;
}

// The table keeps ownership of the command it answers; an unknown name gives null.
CliCommand* CommandTable::command(std::string_view name) const {
  for (const auto& command : commands_) {
    if (command->name() == name) return command.get();
  }
  return nullptr;
}

int CommandTable::run(const std::vector<std::string>& args) {
  if (args.empty()) {
    std::fputs(usage().c_str(), stderr);
    return ExitFailure;
  }
  const std::string& first = args.front();
  if (first == "--help" || first == "-h" || first == "help") {
    std::fputs(usage().c_str(), stdout);
    return ExitSuccess;
  }
  if (first == "--version" || first == "-V") {
    std::printf("quorvane %s\n", QV_VERSION);
    return ExitSuccess;
  }
  CliCommand* found = command(first);
  if (!found) return fail("unknown command '" + first + "' (see quorvane --help)");
  std::vector<std::string> rest(args.begin() + 1, args.end());
  // Help is recognized directly after the command's name; further on, "--help" is left to the
  // command's own parsing.
  if (!rest.empty() && (rest.front() == "--help" || rest.front() == "-h")) {
    std::printf("usage: quorvane %s %s\n  %s\n", std::string(found->name()).c_str(),
                std::string(found->arguments()).c_str(), std::string(found->summary()).c_str());
    return ExitSuccess;
  }
  return found->run(rest);
}

}  // namespace qv::cli
