// The script commands on the command line (QVScriptCommand.h): "quorvane clean-text TEXT -c NAME",
// "quorvane group-names --limit-value user", ... One ScriptCommand per script command, described
// by a ScriptCommandSyntax: its subcommand name, the class it runs, its positional argument (the
// direct parameter) and its options, one per argument key ("--cleaner-name" for "cleanerName").
//
//  - An option takes its value as "--name VALUE", "--name=VALUE" or, where it has one, "-c VALUE";
//    a flag ("--as-token") gives the boolean true, a list ("--extensions log,md") its texts. "--"
//    ends the options. The evaluated arguments are always a dictionary, empty when no option was
//    given. A file is given to the command as an absolute path.
//  - The result goes to standard output: a text as it is (an answer that is a line, the picked
//    cleaner, with a line break), a list one item a line, a boolean as "true" or "false" and a line
//    break; no result writes nothing.
//  - An unknown option, a missing value, an option given twice, a positional argument that is
//    missing or not wanted, a required option left out (the cleaner of the commands that clean a
//    pasteboard, which would do nothing without one), a file that does not exist, and text that is
//    not UTF-8 each give one line on standard error and exit status 2.
//  - Commands that need the running application (the clipboard, the pick palette) are sent to it
//    through the command channel and run there; when it is not running, one line on standard error
//    and exit status 3. The others run here, against the user's library read-only.
#pragma once

#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "platform/String.h"

namespace qv::cli {

// A file the command was given could not be cleaned; its line says why.
inline constexpr int ExitFileFailed = 1;
// Nothing is running to serve the command channel.
inline constexpr int ExitNoApplication = 3;

struct ScriptOption {
  // A text; a boolean given by the option alone; a list of texts, given separated by commas.
  enum class Kind { text, flag, list };

  std::string_view name;       // without the dashes: "cleaner-name"
  char shortName;              // 0 for none
  StringView key;              // the argument key: "cleanerName"
  Kind kind;
  std::string_view valueName;  // how the usage shows the value; empty for a flag
  std::string_view whenMissing = {};  // a required option's complaint when left out; empty: optional
};

struct ScriptCommandSyntax {
  // A text that must (may) be given, or the path of a file, which must exist.
  enum class Direct { none, required, optional, file };
  // Where the command runs: here, in the application, or in the application only when the
  // optional direct parameter (a pasteboard name) is absent (the clipboard).
  enum class Runs { here, inApplication, inApplicationWithoutDirect };

  std::string_view name;
  StringView className;
  Direct direct;
  std::string_view directName;  // how the usage shows the positional argument: "TEXT"
  std::vector<ScriptOption> options;
  Runs runs;
  std::string_view summary;
  bool answersALine = false;  // a text result is one line, written with a line break
};

class ScriptCommand final : public CliCommand {
 public:
  explicit ScriptCommand(ScriptCommandSyntax syntax);

  // Every script command, in the order the usage lists them.
  static std::vector<ScriptCommandSyntax> syntaxes();

  std::string_view name() const override { return syntax_.name; }
  std::string_view arguments() const override { return arguments_; }
  std::string_view summary() const override { return syntax_.summary; }
  int run(const std::vector<std::string>& args) override;

 private:
  ScriptCommandSyntax syntax_;
  std::string arguments_;
};

}  // namespace qv::cli
