#include "cli/ScriptCommand.h"

#include <unistd.h>

#include <chrono>
#include <optional>

#include "cli/CliEngine.h"
#include "cli/TextStreams.h"
#include "client/CommandChannelClient.h"
#include "client/CommandSocket.h"
#include "client/QVScriptCommand.h"
#include "client/QuorvaneServerEventHandler.h"
#include "platform/Result.h"

namespace qv::cli {

namespace {

using Spec = ScriptCommandSpec;

constexpr ScriptOption CleanerName{"cleaner-name", 'c', ScriptArgumentKey::cleanerName, "TOKEN_OR_NAME"};
constexpr ScriptOption AsToken{"as-token", 0, ScriptArgumentKey::asToken, ""};

// A palette waits for the user; anything else the application answers at once.
constexpr std::chrono::minutes PickTimeout{30};
constexpr std::chrono::seconds RequestTimeout{60};

struct Invocation {
  Value directParameter;
  Value::Dictionary evaluatedArguments;
};

Result<String> utf8Text(const std::string& text, std::string_view what) {
  if (!isValidUtf8(text)) return Error{std::string(what) + " is not valid UTF-8"};
  return fromUtf8(text);
}

class Parser {
 public:
  explicit Parser(const Spec& spec) : spec_(spec) {}

  Result<Invocation> parse(const std::vector<std::string>& args) {
    Invocation invocation;
    bool optionsEnded = false;
    bool haveDirect = false;
    for (size_t at = 0; at < args.size(); ++at) {
      const std::string& arg = args[at];
      if (!optionsEnded && arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
        if (spec_.direct == Spec::Direct::none) {
          return Error{commandName() + " takes no " + quoted(arg) + ": no positional argument"};
        }
        if (haveDirect) return Error{commandName() + " takes one " + std::string(spec_.directName)};
        Result<String> text = utf8Text(arg, "the " + std::string(spec_.directName));
        if (!text) return text.error();
        invocation.directParameter = Value(std::move(text).value());
        haveDirect = true;
        continue;
      }
      std::optional<std::string> inlineValue;
      const ScriptOption* option = find(arg, inlineValue);
      if (!option) return Error{"unknown option " + quoted(arg) + " for " + commandName()};
      if (invocation.evaluatedArguments.contains(option->key)) {
        return Error{"option --" + std::string(option->name) + " is given twice"};
      }
      if (option->isFlag()) {
        if (inlineValue) return Error{"option --" + std::string(option->name) + " takes no value"};
        invocation.evaluatedArguments.emplace(String(option->key), Value(true));
        continue;
      }
      if (!inlineValue) {
        if (at + 1 == args.size()) return Error{"option " + arg + " needs a value"};
        inlineValue = args[++at];
      }
      Result<String> value = utf8Text(*inlineValue, "the value of --" + std::string(option->name));
      if (!value) return value.error();
      invocation.evaluatedArguments.emplace(String(option->key), Value(std::move(value).value()));
    }
    if (spec_.direct == Spec::Direct::required && !haveDirect) {
      return Error{commandName() + " needs " + std::string(spec_.directName)};
    }
    return invocation;
  }

 private:
  std::string commandName() const { return std::string(spec_.name); }
  static std::string quoted(const std::string& text) { return "'" + text + "'"; }

  // The option `arg` names; a value written into it ("--name=VALUE") goes to `inlineValue`.
  const ScriptOption* find(const std::string& arg, std::optional<std::string>& inlineValue) const {
    for (const ScriptOption& option : spec_.options) {
      if (option.shortName != 0 && arg.size() == 2 && arg[1] == option.shortName) return &option;
      if (!arg.starts_with("--")) continue;
      const std::string_view rest = std::string_view(arg).substr(2);
      if (rest == option.name) return &option;
      if (rest.size() > option.name.size() && rest.starts_with(option.name) && rest[option.name.size()] == '=') {
        inlineValue = std::string(rest.substr(option.name.size() + 1));
        return &option;
      }
    }
    return nullptr;
  }

  const Spec& spec_;
};

bool runsInApplication(const Spec& spec, const Invocation& invocation) {
  switch (spec.runs) {
    case Spec::Runs::here:
      return false;
    case Spec::Runs::inApplication:
      return true;
    case Spec::Runs::inApplicationWithoutDirect:
      return invocation.directParameter.isNone();
  }
  return false;
}

struct Outcome {
  int status = ExitSuccess;
  Value result;
};

Outcome runInApplication(const Spec& spec, Invocation invocation) {
  const Result<std::filesystem::path> socket = commandSocketPath();
  if (!socket) {
    fail(socket.error().message);
    return {ExitNoApplication, {}};
  }
  const auto timeout = spec.className == u"QVCmdPickCleaner"
                           ? std::chrono::milliseconds(PickTimeout)
                           : std::chrono::milliseconds(RequestTimeout);
  const CommandChannelClient::Answer answer = CommandChannelClient(*socket, timeout).send(
      scriptCommandRequest(spec.className, invocation.directParameter, std::move(invocation.evaluatedArguments)));
  switch (answer.status) {
    case CommandChannelClient::Status::Replied:
      break;
    case CommandChannelClient::Status::NoServer:
      fail("quorvane-app is not running: " + std::string(spec.name) + " needs it (" + answer.message + ")");
      return {ExitNoApplication, {}};
    default:
      return {fail(answer.message), {}};
  }
  const Value* result = answer.reply->parameter(CommandEventCode::secondArgument());
  return {ExitSuccess, result ? *result : Value()};
}

Outcome runHere(const Spec& spec, Invocation invocation) {
  startedClient();
  const std::unique_ptr<QVScriptCommand> command =
      makeScriptCommand(spec.className, std::move(invocation.directParameter), std::move(invocation.evaluatedArguments));
  return {ExitSuccess, command->performDefaultImplementation()};
}

String shown(const Value& result) {
  if (const String* text = result.string()) return *text;
  if (result.isBool()) return result.boolOr() ? u"true\n" : u"false\n";
  String lines;
  if (const Value::Array* list = result.array()) {
    for (const Value& item : *list) lines += item.stringValue() + u"\n";
  }
  return lines;
}

}  // namespace

ScriptCommand::ScriptCommand(ScriptCommandSpec spec) : spec_(std::move(spec)) {
  if (spec_.direct == Spec::Direct::required) arguments_ = std::string(spec_.directName);
  if (spec_.direct == Spec::Direct::optional) arguments_ = "[" + std::string(spec_.directName) + "]";
  for (const ScriptOption& option : spec_.options) {
    if (!arguments_.empty()) arguments_ += ' ';
    const std::string shortName = option.shortName != 0 ? std::string{'-', option.shortName, '|'} : "";
    arguments_ += "[" + shortName + "--" + std::string(option.name);
    arguments_ += option.isFlag() ? "]" : " " + std::string(option.valueName) + "]";
  }
}

int ScriptCommand::run(const std::vector<std::string>& args) {
  Result<Invocation> invocation = Parser(spec_).parse(args);
  if (!invocation) return fail(invocation.error().message);
  const Outcome outcome = runsInApplication(spec_, *invocation)
                              ? runInApplication(spec_, std::move(invocation).value())
                              : runHere(spec_, std::move(invocation).value());
  if (outcome.status != ExitSuccess) return outcome.status;
  if (Result<void> written = writeUtf8(STDOUT_FILENO, shown(outcome.result)); !written) {
    return fail(written.error().message);
  }
  return ExitSuccess;
}

std::vector<ScriptCommandSpec> ScriptCommand::specs() {
  using enum Spec::Direct;
  using enum Spec::Runs;
  return {
      {"clean-clipboard", u"QVCmdCleanClipboard", none, "", {CleanerName}, inApplication,
       "clean the clipboard of the running application with a cleaner"},
      {"make-plain-pasteboard", u"QVCmdMakePlainPasteboard", optional, "PASTEBOARD", {}, inApplicationWithoutDirect,
       "leave only the plain text on a named pasteboard (the clipboard when none is named)"},
      {"clean-pasteboard", u"QVCmdCleanPasteboard", optional, "PASTEBOARD", {CleanerName}, inApplicationWithoutDirect,
       "clean a named pasteboard (the clipboard when none is named) with a cleaner"},
      {"clean-text", u"QVCmdCleanText", required, "TEXT", {CleanerName}, here,
       "clean TEXT with a cleaner and write the result"},
      {"pick-cleaner", u"QVCmdPickCleaner", none, "",
       {{"starting-group", 0, ScriptArgumentKey::startingGroup, "GROUP"}, AsToken}, inApplication,
       "let the user pick a cleaner in the running application; its name, or token"},
      {"group-names", u"QVCmdGroupNames", none, "", {{"limit-value", 0, ScriptArgumentKey::limitValue, "built-in|user"}}, here,
       "list the group names (limit value \"built-in\" or \"user\")"},
      {"group-items", u"QVCmdGroupItems", none, "",
       {{"group-name", 0, ScriptArgumentKey::groupName, "GROUP"}, AsToken}, here,
       "list the items of a group (Standard when none is named), by name or token"},
      {"name-to-token", u"QVCmdNameToToken", required, "NAME", {}, here, "the token of a cleaner name"},
      {"token-to-name", u"QVCmdTokenToName", required, "TOKEN", {}, here, "the name of a cleaner token"},
      {"text-encoding-list", u"QVCmdTextEncodingList", none, "", {}, here, "list the text encoding names"},
      {"is-valid-text-encoding", u"QVCmdIsValidTextEncoding", required, "ENCODING", {}, here,
       "whether ENCODING names a text encoding: true or false"},
  };
}

}  // namespace qv::cli
