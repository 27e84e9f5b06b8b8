/*
 * Cleans one text in memory, from arguments to output: parse yields a cleaner and a file, then run
 * looks the cleaner up in the started engine, reads the text, lets cleanWith change it in place
 * and writes the result. Each step that fails returns through fail at once. The write comes last,
 * so a failure before it leaves standard output empty.
 */
#include "cli/CleanCommand.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "cli/CliEngine.h"
#include "cli/TextStreams.h"
#include "engine/CleanEntry.h"
#include "engine/CleanLimit.h"
#include "platform/AttributedString.h"

namespace qv::cli {

namespace {

struct CleanArguments {
  std::string cleaner;
  std::string file = "-";
};

// The shell drops an unquoted "#UPPERCASE" as a comment, which leaves -c without its value.
constexpr std::string_view QuoteHint = " (quote a token that starts with \"#\": -c '#UPPERCASE')";

Result<CleanArguments> parse(const std::vector<std::string>& args) {
  CleanArguments parsed;
  bool haveCleaner = false;
  bool haveFile = false;
  bool optionsEnded = false;
  for (size_t at = 0; at < args.size(); ++at) {
    const std::string& arg = args[at];
    std::optional<std::string> cleaner;
    if (!optionsEnded && (arg == "-c" || arg == "--cleaner")) {
      // The value is the next argument, whatever it looks like, so -c as the last argument has
      // none to take.
      if (at + 1 == args.size()) {
        return Error{"option " + arg + " needs a cleaner token or name" + std::string(QuoteHint)};
      }
      cleaner = args[++at];
    } else if (!optionsEnded && arg.starts_with("--cleaner=")) {
      cleaner = arg.substr(std::string_view("--cleaner=").size());
    } else if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      // A lone "-" is too short for this branch and becomes FILE below.
      return Error{"unknown option '" + arg + "' for clean"};
    } else if (haveFile) {
      return Error{"clean takes one FILE at most"};
    } else {
      parsed.file = arg;
      haveFile = true;
      continue;
    }
    // Reached from the two cleaner branches, as the others continue or return, so `cleaner` holds
    // a value here. It may still be empty, as after "--cleaner=".
    if (haveCleaner) return Error{"clean takes one cleaner; usage: quorvane clean -c TOKEN_OR_NAME [FILE]"};
    if (cleaner->empty()) return Error{"the cleaner token or name is empty" + std::string(QuoteHint)};
    parsed.cleaner = std::move(*cleaner);
    haveCleaner = true;
  }
  if (!haveCleaner) {
    return Error{"clean needs -c TOKEN_OR_NAME"};
  }
  return parsed;
}

}  // namespace

int CleanCommand::run(const std::vector<std::string>& args) {
  const Result<CleanArguments> parsed = parse(args);
  if (!parsed) return fail(parsed.error().message);
  if (!isValidUtf8(parsed->cleaner)) return fail("the cleaner name is not valid UTF-8");
  const String token = fromUtf8(parsed->cleaner);

  QuorvaneEngine& engine = startedEngine();
  // Checked before the text is read, so that a wrong name is reported without waiting for standard
  // input.
  if (!engine.cachedLookup(token)) {
    return fail("no cleaner is named '" + parsed->cleaner + "' (quorvane cleaners lists them)");
  }

  Result<String> text = readText(parsed->file);
  if (!text) return fail(text.error().message);

  AttributedString cleaned(std::move(text).value());
  // Taken before the clean, which can change the length; the tooLarge message quotes it.
  const int64_t limit = CleanLimit::forInput(cleaned.length());
  switch (cleanWith(cleaned, token, StoppedText::discard)) {
    case CleanResult::cleaned:
      break;
    case CleanResult::tooLarge:
      return fail("the cleaner stopped: the text grew past " + std::to_string(limit) +
                  " characters; nothing was written");
    case CleanResult::outOfMemory:
      return fail("the cleaner stopped: out of memory; nothing was written");
  }
  if (Result<void> written = writeUtf8(STDOUT_FILENO, cleaned.string()); !written) return fail(written.error().message);
  return ExitSuccess;
}

}  // namespace qv::cli
