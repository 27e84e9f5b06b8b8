// The script commands: what a script (or the command-line tool) asks of the product by a
// command's class name, with a direct parameter and evaluated arguments, answered through the
// shared client facade (QVClient::shared). No command touches the engine or the library itself.
//
// What callers may rely on:
//  - A command never fails and never throws: an argument of the wrong type counts as absent, and
//    each command falls back to a fixed answer (no action, the empty string, the empty list, false
//    or "#CANCEL").
//  - Results are values: a text is a string, a list of text an array of strings, a boolean a
//    bool, and no result is Value() (None).
//  - `makeScriptCommand` knows the classes by their exact names ("QVCmdCleanText", ...); another
//    name makes nothing.
// The commands that clean or pick run synchronously: when `performDefaultImplementation` returns,
// the pasteboard holds the cleaned contents, or the user has chosen.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

class QVClient;

// The argument keys of the script commands.
namespace ScriptArgumentKey {
inline constexpr StringView cleanerName = u"cleanerName";
inline constexpr StringView startingGroup = u"startingGroup";
inline constexpr StringView asToken = u"asToken";
inline constexpr StringView limitValue = u"limitValue";
inline constexpr StringView groupName = u"groupName";
}  // namespace ScriptArgumentKey

// A command's direct parameter: a value (None when absent, a string for a text), or a file.
using ScriptDirectParameter = std::variant<Value, std::filesystem::path>;

class QVScriptCommand {
 public:
  // `evaluatedArguments` is none when the script gave no arguments at all.
  QVScriptCommand(ScriptDirectParameter directParameter, std::optional<Value::Dictionary> evaluatedArguments)
      : directParameter_(std::move(directParameter)), evaluatedArguments_(std::move(evaluatedArguments)) {}
  virtual ~QVScriptCommand() = default;

  virtual Value performDefaultImplementation() = 0;

 protected:
  static QVClient& client();
  // The direct parameter when it is text (a file).
  const String* directText() const;
  const std::filesystem::path* directFile() const { return std::get_if<std::filesystem::path>(&directParameter_); }
  const std::optional<Value::Dictionary>& evaluatedArguments() const { return evaluatedArguments_; }
  bool hasEvaluatedArguments() const { return evaluatedArguments_.has_value(); }
  // The argument under `key` when it is text (a boolean).
  std::optional<String> textArgument(StringView key) const;
  std::optional<bool> booleanArgument(StringView key) const;

 private:
  const Value* argument(StringView key) const;

  ScriptDirectParameter directParameter_;
  std::optional<Value::Dictionary> evaluatedArguments_;
};

// The command of class `className`; nullptr for a name that is none of them.
std::unique_ptr<QVScriptCommand> makeScriptCommand(StringView className, ScriptDirectParameter directParameter,
                                                   std::optional<Value::Dictionary> evaluatedArguments);

#define QV_SCRIPT_COMMAND(Name)                          \
  class Name final : public QVScriptCommand {            \
   public:                                               \
    using QVScriptCommand::QVScriptCommand;              \
    Value performDefaultImplementation() override;       \
  }

// "cleanerName": cleans the general pasteboard with it; nothing without it.
QV_SCRIPT_COMMAND(QVCmdCleanClipboard);
// The direct parameter names the pasteboard (the general one without it). Leaves only its plain
// text on it; a pasteboard without plain text stays as it is.
QV_SCRIPT_COMMAND(QVCmdMakePlainPasteboard);
// The pasteboard as above, cleaned with "cleanerName"; nothing without it.
QV_SCRIPT_COMMAND(QVCmdCleanPasteboard);
// The direct parameter cleaned with "cleanerName" (none: the empty name, which leaves it as it is);
// the empty string when the parameter is not text or there are no arguments.
QV_SCRIPT_COMMAND(QVCmdCleanText);
// Cleans the file the direct parameter names, with every argument as the file cleaning options
// (FileCleanOptions.h); nothing without arguments or when the parameter is no file.
QV_SCRIPT_COMMAND(QVCmdCleanFile);
// Shows the pick palette at "startingGroup" (default "Standard") and answers the chosen cleaner's
// name, or its token with "asToken"; "#CANCEL" for a cancel, and without arguments.
QV_SCRIPT_COMMAND(QVCmdPickCleaner);
// The group names; "limitValue" "built-in" or "user" in any letter case gives only those.
QV_SCRIPT_COMMAND(QVCmdGroupNames);
// One text per item of the group "groupName" (default "Standard", a name or an id): its name (for
// a cleaner item without one, as a group stored as a plain token list has, the name of the cleaner
// its token names), or with "asToken" its list token; the empty list for no group and without
// arguments.
QV_SCRIPT_COMMAND(QVCmdGroupItems);
// The token for a name, the name for a token; unknown ones come back as they are.
QV_SCRIPT_COMMAND(QVCmdNameToToken);
QV_SCRIPT_COMMAND(QVCmdTokenToName);
QV_SCRIPT_COMMAND(QVCmdTextEncodingList);
QV_SCRIPT_COMMAND(QVCmdIsValidTextEncoding);

#undef QV_SCRIPT_COMMAND

}  // namespace qv
