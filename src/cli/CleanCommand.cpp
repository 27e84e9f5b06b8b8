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

std::optional<CleanArguments> parse(const std::vector<std::string>& args, std::string& error) {
  CleanArguments parsed;
  bool haveCleaner = false;
  bool haveFile = false;
  bool optionsEnded = false;
  for (size_t at = 0; at < args.size(); ++at) {
    const std::string& arg = args[at];
    std::optional<std::string> cleaner;
    if (!optionsEnded && (arg == "-c" || arg == "--cleaner")) {
      if (at + 1 == args.size()) {
        error = "option " + arg + " needs a cleaner token or name" + std::string(QuoteHint);
        return std::nullopt;
      }
      cleaner = args[++at];
    } else if (!optionsEnded && arg.starts_with("--cleaner=")) {
      cleaner = arg.substr(std::string_view("--cleaner=").size());
    } else if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
      error = "unknown option '" + arg + "' for clean";
      return std::nullopt;
    } else if (haveFile) {
      error = "clean takes one FILE at most";
      return std::nullopt;
    } else {
      parsed.file = arg;
      haveFile = true;
      continue;
    }
    if (haveCleaner) {
      error = "clean takes one cleaner; usage: quorvane clean -c TOKEN_OR_NAME [FILE]";
      return std::nullopt;
    }
    if (cleaner->empty()) {
      error = "the cleaner token or name is empty" + std::string(QuoteHint);
      return std::nullopt;
    }
    parsed.cleaner = std::move(*cleaner);
    haveCleaner = true;
  }
  if (!haveCleaner) {
    error = "clean needs -c TOKEN_OR_NAME";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

int CleanCommand::run(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<CleanArguments> parsed = parse(args, error);
  if (!parsed) return fail(error);
  if (!isValidUtf8(parsed->cleaner)) return fail("the cleaner name is not valid UTF-8");
  const String token = fromUtf8(parsed->cleaner);

  QuorvaneEngine& engine = startedEngine();
  if (!engine.cachedLookup(token)) {
    return fail("no cleaner is named '" + parsed->cleaner + "' (quorvane cleaners lists them)");
  }

  std::optional<String> text = readText(parsed->file, error);
  if (!text) return fail(error);

  AttributedString cleaned(std::move(*text));
  text.reset();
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
  if (!writeUtf8(STDOUT_FILENO, cleaned.string(), error)) return fail(error);
  return ExitSuccess;
}

}  // namespace qv::cli
