/*
 * Runs the script commands from a table of syntaxes, so that one parser and one command class
 * serve them all. Parser checks the arguments against a syntax and turns them into an Invocation,
 * which runsInApplication then routes: runInApplication sends it over the command socket, runHere
 * executes it against the client facade in this process. Both give an Outcome, whose result
 * `shown` turns into text when the status is success. A failed Outcome ends the run with its
 * status and no output.
 */
#include "cli/ScriptCommand.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "cli/CliEngine.h"
#include "cli/TextStreams.h"
#include "client/CommandChannelClient.h"
#include "client/CommandSocket.h"
#include "client/FileCleaner.h"
#include "client/QVScriptCommand.h"
#include "client/QuorvaneServerEventHandler.h"
#include "platform/Result.h"

namespace qv::cli {

namespace {

using Syntax = ScriptCommandSyntax;

using Kind = ScriptOption::Kind;

constexpr ScriptOption CleanerName{"cleaner-name", 'c', ScriptArgumentKey::cleanerName, Kind::text, "TOKEN_OR_NAME"};
// Cleaning a pasteboard without a cleaner would do nothing and report success.
constexpr ScriptOption RequiredCleanerName{"cleaner-name", 'c', ScriptArgumentKey::cleanerName, Kind::text,
                                           "TOKEN_OR_NAME", "no cleaner was given"};
constexpr ScriptOption AsToken{"as-token", 0, ScriptArgumentKey::asToken, Kind::flag, ""};

// The file cleaning options, after the cleaner.
constexpr ScriptOption FileOptions[] = {
    {"extensions", 0, u"extensions", Kind::list, "EXT,..."},
    {"read-encoding", 0, u"readEncoding", Kind::text, "ENCODING"},
    {"write-encoding", 0, u"writeEncoding", Kind::text, "ENCODING"},
    {"use-add-text-to-name", 0, u"useAddTextToName", Kind::flag, ""},
    {"text-to-add", 0, u"textToAdd", Kind::text, "TEXT"},
    {"add-text-to-name-option", 0, u"addTextToNameOption", Kind::text, "0|1"},
    {"dest-name-prefix", 0, u"destNamePrefix", Kind::text, "TEXT"},
    {"dest-name-suffix", 0, u"destNameSuffix", Kind::text, "TEXT"},
    {"dest-name-ext", 0, u"destNameExt", Kind::text, "EXT"},
    {"use-destination-folder", 0, u"useDestinationFolder", Kind::flag, ""},
    {"dest-folder", 0, u"destFolder", Kind::text, "FOLDER"},
};

// The usage lists options in this order, so the cleaner comes first.
std::vector<ScriptOption> cleanFileOptions() {
  std::vector<ScriptOption> options{CleanerName};
  options.insert(options.end(), std::begin(FileOptions), std::end(FileOptions));
  return options;
}

// A palette waits for the user; anything else the application answers at once.
constexpr std::chrono::minutes PickTimeout{30};
constexpr std::chrono::seconds RequestTimeout{60};

// What Parser hands on. Without a positional argument, directParameter keeps its default, which
// runsInApplication tests for none.
struct Invocation {
  ScriptDirectParameter directParameter;
  Value::Dictionary evaluatedArguments;
};

// The texts of a list option's value, without the blanks around them: "log, md" gives "log" and "md".
Value listValue(StringView text) {
  // Traced with "log, md", 7 characters: the comma at 3 ends "log" and start becomes 4; no further
  // comma is found, so end is 7 and " md" is trimmed to "md"; start becomes 8 and the loop ends.
  Value::Array items;
  for (size_t start = 0; start <= text.size();) {
    // Without the bound, a missing comma would give npos, and end + 1 would wrap to 0 and start
    // the loop over for ever.
    const size_t end = std::min(text.find(u',', start), text.size());
    StringView item = text.substr(start, end - start);
    while (!item.empty() && item.front() == u' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == u' ') item.remove_suffix(1);
    // Empty pieces are dropped: "log,,md" gives two items, and an empty text gives an empty list.
    if (!item.empty()) items.emplace_back(String(item));
    start = end + 1;
  }
  return Value(std::move(items));
}

// How the usage writes an option: "-c|--cleaner-name TOKEN_OR_NAME".
std::string usage(const ScriptOption& option) {
  const std::string shortName = option.shortName != 0 ? std::string{'-', option.shortName, '|'} : "";
  const std::string value = option.kind == Kind::flag ? "" : " " + std::string(option.valueName);
  return shortName + "--" + std::string(option.name) + value;
}

// `what` names the text in the error, as in "the value of --dest-folder is not valid UTF-8".
Result<String> utf8Text(const std::string& text, std::string_view what) {
  if (!isValidUtf8(text)) return Error{std::string(what) + " is not valid UTF-8"};
  return fromUtf8(text);
}

// Checks one command line against a syntax and stops at the first error. It keeps a reference to
// the syntax, which must outlive it.
class Parser {
 public:
  explicit Parser(const Syntax& syntax) : syntax_(syntax) {}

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
      // A lone "-" and an empty argument count as positional, as does everything after "--".
      if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
        if (syntax_.direct == Syntax::Direct::none) {
          return Error{commandName() + " takes no " + quoted(arg) + ": no positional argument"};
        }
        if (haveDirect) return Error{commandName() + " takes one " + std::string(syntax_.directName)};
        Result<ScriptDirectParameter> direct = directParameter(arg);
        if (!direct) return direct.error();
        invocation.directParameter = std::move(direct).value();
        haveDirect = true;
        continue;
      }
      std::optional<std::string> inlineValue;
      const ScriptOption* option = find(arg, inlineValue);
      if (!option) return Error{"unknown option " + quoted(arg) + " for " + commandName()};
      // Compared by key, not by spelling, so "-c A --cleaner-name B" is refused as well.
      if (invocation.evaluatedArguments.contains(option->key)) {
        return Error{"option --" + std::string(option->name) + " is given twice"};
      }
      if (option->kind == Kind::flag) {
        if (inlineValue) return Error{"option --" + std::string(option->name) + " takes no value"};
        invocation.evaluatedArguments.emplace(String(option->key), Value(true));
        continue;
      }
      if (!inlineValue) {
        if (at + 1 == args.size()) return Error{"option " + arg + " needs a value"};
        // The next argument is taken unseen, even when it starts with a dash: "--text-to-add -x"
        // adds "-x", and "-c --" names the cleaner "--" without ending the options.
        inlineValue = args[++at];
      }
      Result<String> value = utf8Text(*inlineValue, "the value of --" + std::string(option->name));
      if (!value) return value.error();
      invocation.evaluatedArguments.emplace(String(option->key),
                                            option->kind == Kind::list ? listValue(*value) : Value(std::move(value).value()));
    }
    // An optional positional argument is not checked here; its absence selects where the command
    // runs.
    if ((syntax_.direct == Syntax::Direct::required || syntax_.direct == Syntax::Direct::file) && !haveDirect) {
      return Error{commandName() + " needs " + std::string(syntax_.directName)};
    }
    // Done after the loop, since a required option may stand anywhere on the line, also behind the
    // positional argument.
    for (const ScriptOption& option : syntax_.options) {
      if (!option.whenMissing.empty() && !invocation.evaluatedArguments.contains(option.key)) {
        return Error{std::string(option.whenMissing) + ": " + commandName() + " needs " + usage(option)};
      }
    }
    return invocation;
  }

 private:
  std::string commandName() const { return std::string(syntax_.name); }

  // Answers a path for Direct::file and a text Value for the other kinds. Code that reads the
  // Value alternative with std::get would throw on a path, so a file syntax has to run here, as
  // clean-file does.
  Result<ScriptDirectParameter> directParameter(const std::string& arg) const {
    if (syntax_.direct != Syntax::Direct::file) {
      Result<String> text = utf8Text(arg, "the " + std::string(syntax_.directName));
      if (!text) return text.error();
      return ScriptDirectParameter(Value(std::move(text).value()));
    }
    std::error_code error;
    // Resolved against the current directory. Both calls take an error code, so a file system
    // error becomes the message below instead of an exception.
    const std::filesystem::path file = std::filesystem::absolute(arg, error);
    if (error || !std::filesystem::exists(file, error)) return Error{"cannot find the file " + quoted(arg)};
    return ScriptDirectParameter(file);
  }
  static std::string quoted(const std::string& text) { return "'" + text + "'"; }

  // The option `arg` names; a value written into it ("--name=VALUE") goes to `inlineValue`.
  const ScriptOption* find(const std::string& arg, std::optional<std::string>& inlineValue) const {
    for (const ScriptOption& option : syntax_.options) {
      // The length must be exactly 2, so "-cNAME" and "-c=NAME" match no option.
      if (option.shortName != 0 && arg.size() == 2 && arg[1] == option.shortName) return &option;
      if (!arg.starts_with("--")) continue;
      const std::string_view rest = std::string_view(arg).substr(2);
      if (rest == option.name) return &option;
      // The "=" must follow the name directly, so a longer name with the same beginning does not
      // match. "--dest-folder=/a=b" has it at index 11 of `rest`, and the value is all that
      // follows: "/a=b".
      if (rest.size() > option.name.size() && rest.starts_with(option.name) && rest[option.name.size()] == '=') {
        // "--text-to-add=" sets an empty value, which still counts as given, so parse does not
        // take the next argument.
        inlineValue = std::string(rest.substr(option.name.size() + 1));
        return &option;
      }
    }
    return nullptr;
  }

  const Syntax& syntax_;
};

bool runsInApplication(const Syntax& syntax, const Invocation& invocation) {
  switch (syntax.runs) {
    case Syntax::Runs::here:
      return false;
    case Syntax::Runs::inApplication:
      return true;
    case Syntax::Runs::inApplicationWithoutDirect:
      // Without a name, clean-pasteboard means the clipboard and goes to the application; with
      // one, it runs here.
      return std::get<Value>(invocation.directParameter).isNone();
  }
  return false;
}

// The exit status, and the value to print when that status is ExitSuccess. Whoever sets another
// status also sees to the error line.
struct Outcome {
  int status = ExitSuccess;
  Value result;
};

// Sends the request and waits for the reply up to a timeout. The direct parameter must hold a
// Value, since std::get throws on a path.
Outcome runInApplication(const Syntax& syntax, Invocation invocation) {
  const Result<std::filesystem::path> socket = commandSocketPath();
  if (!socket) {
    // The status fail answers is dropped on purpose: this case exits with ExitNoApplication
    // instead of ExitFailure.
    fail(socket.error().message);
    return {ExitNoApplication, {}};
  }
  // Tied to the class name in the syntax table; renaming it there alone would give the palette the
  // short timeout.
  const auto timeout = syntax.className == u"QVCmdPickCleaner"
                           ? std::chrono::milliseconds(PickTimeout)
                           : std::chrono::milliseconds(RequestTimeout);
  const CommandChannelClient::Answer answer = CommandChannelClient(*socket, timeout).send(
      scriptCommandRequest(syntax.className, std::get<Value>(invocation.directParameter),
                           std::move(invocation.evaluatedArguments)));
  switch (answer.status) {
    case CommandChannelClient::Status::Replied:
      break;
    case CommandChannelClient::Status::NoServer:
      fail("quorvane-app is not running: " + std::string(syntax.name) + " needs it (" + answer.message + ")");
      return {ExitNoApplication, {}};
    default:
      return {fail(answer.message), {}};
  }
  // A reply without this parameter still counts as success and gives an empty Value, for which
  // nothing is printed. The value is copied out, because the pointer leads into `answer`, which
  // ends with this function.
  const Value* result = answer.reply->parameter(CommandEventCode::secondArgument());
  return {ExitSuccess, result ? *result : Value()};
}

Outcome runHere(const Syntax& syntax, Invocation invocation) {
  // Must come before the command runs: it starts the engine, has the user library read and gives
  // the facade its delegate.
  startedClient();
  const std::unique_ptr<QVScriptCommand> command =
      makeScriptCommand(syntax.className, std::move(invocation.directParameter), std::move(invocation.evaluatedArguments));
  // The command only logs a file it could not clean; a script learns of it from the status.
  const size_t failedBefore = FileCleaner::shared().failedFiles();
  // The failure count belongs to a shared object, so the comparison with the count from before
  // tells whether this command added to it.
  Value result = command->performDefaultImplementation();
  return {FileCleaner::shared().failedFiles() > failedBefore ? ExitFileFailed : ExitSuccess, std::move(result)};
}

// A text gets a line break just for syntaxes that answer a line: "abc" from clean-text stays
// "abc", from pick-cleaner it becomes "abc\n". A value that is no text, boolean or list gives an
// empty string.
String shown(const Value& result, bool answersALine) {
  if (const String* text = result.string()) return answersALine ? *text + u"\n" : *text;
  if (result.isBool()) return result.boolOr() ? u"true\n" : u"false\n";
  String lines;
  if (const Value::Array* list = result.array()) {
    for (const Value& item : *list) lines += item.stringValue() + u"\n";
  }
  return lines;
}

}  // namespace

// Builds the usage text once, because arguments() hands out a view of it. Brackets mark what may
// be left out: clean-text gives "TEXT [-c|--cleaner-name TOKEN_OR_NAME]", clean-pasteboard gives
// "[PASTEBOARD] -c|--cleaner-name TOKEN_OR_NAME". The parameter has been moved from, so the body
// reads syntax_.
ScriptCommand::ScriptCommand(ScriptCommandSyntax syntax) : syntax_(std::move(syntax)) {
  if (syntax_.direct == Syntax::Direct::required || syntax_.direct == Syntax::Direct::file) {
    arguments_ = std::string(syntax_.directName);
  }
  if (syntax_.direct == Syntax::Direct::optional) arguments_ = "[" + std::string(syntax_.directName) + "]";
  for (const ScriptOption& option : syntax_.options) {
    if (!arguments_.empty()) arguments_ += ' ';
    arguments_ += option.whenMissing.empty() ? "[" + usage(option) + "]" : usage(option);
  }
}

int ScriptCommand::run(const std::vector<std::string>& args) {
  Result<Invocation> invocation = Parser(syntax_).parse(args);
  if (!invocation) return fail(invocation.error().message);
  // The route is decided before either branch moves the invocation away.
  const Outcome outcome = runsInApplication(syntax_, *invocation)
                              ? runInApplication(syntax_, std::move(invocation).value())
                              : runHere(syntax_, std::move(invocation).value());
  // The error line has been written by now, so calling fail here would add a second one.
  if (outcome.status != ExitSuccess) return outcome.status;
  if (Result<void> written = writeUtf8(STDOUT_FILENO, shown(outcome.result, syntax_.answersALine)); !written) {
    return fail(written.error().message);
  }
  return ExitSuccess;
}

// The table to extend for a new script command. The syntaxes hold views, so names and summaries
// must be literals or other text that outlives the commands. A row with inApplicationWithoutDirect
// needs an optional direct parameter, because its absence is what sends the command to the
// application.
std::vector<ScriptCommandSyntax> ScriptCommand::syntaxes() {
  using enum Syntax::Direct;
  using enum Syntax::Runs;
  // A trailing `true` sets answersALine; rows without it print a text result with no added line
  // break.
  return {
      {"clean-clipboard", u"QVCmdCleanClipboard", none, "", {RequiredCleanerName}, inApplication,
       "clean the clipboard of the running application with a cleaner"},
      {"make-plain-pasteboard", u"QVCmdMakePlainPasteboard", optional, "PASTEBOARD", {}, inApplicationWithoutDirect,
       "leave only the plain text on a named pasteboard (the clipboard when none is named)"},
      {"clean-pasteboard", u"QVCmdCleanPasteboard", optional, "PASTEBOARD", {RequiredCleanerName}, inApplicationWithoutDirect,
       "clean a named pasteboard (the clipboard when none is named) with a cleaner"},
      {"clean-text", u"QVCmdCleanText", required, "TEXT", {CleanerName}, here,
       "clean TEXT with a cleaner and write the result"},
      {"clean-file", u"QVCmdCleanFile", file, "FILE", cleanFileOptions(), here,
       "clean FILE with a cleaner and write the result where the options say (in place without them); "
       "status 1 when the file could not be cleaned (missing, unreadable, unsupported, or not written)"},
      {"pick-cleaner", u"QVCmdPickCleaner", none, "",
       {{"starting-group", 0, ScriptArgumentKey::startingGroup, Kind::text, "GROUP"}, AsToken}, inApplication,
       "let the user pick a cleaner in the running application; its name, or token", true},
      {"group-names", u"QVCmdGroupNames", none, "", {{"limit-value", 0, ScriptArgumentKey::limitValue, Kind::text, "built-in|user"}}, here,
       "list the group names (limit value \"built-in\" or \"user\")"},
      {"group-items", u"QVCmdGroupItems", none, "",
       {{"group-name", 0, ScriptArgumentKey::groupName, Kind::text, "GROUP"}, AsToken}, here,
       "list the items of a group (Standard when none is named), by name or token"},
      {"name-to-token", u"QVCmdNameToToken", required, "NAME", {}, here, "the token of a cleaner name", true},
      {"token-to-name", u"QVCmdTokenToName", required, "TOKEN", {}, here, "the name of a cleaner token", true},
      {"text-encoding-list", u"QVCmdTextEncodingList", none, "", {}, here, "list the text encoding names"},
      {"is-valid-text-encoding", u"QVCmdIsValidTextEncoding", required, "ENCODING", {}, here,
       "whether ENCODING names a text encoding: true or false"},
  };
}

}  // namespace qv::cli
