#include "cli/CleanCommand.h"

#include <unistd.h>

#include <optional>

#include "cli/CliEngine.h"
#include "cli/TextStreams.h"
#include "engine/CleanEntry.h"
#include "platform/AttributedString.h"

namespace qv::cli {

namespace {

struct CleanArguments {
  std::string cleaner;
  std::string file = "-";
};

std::optional<CleanArguments> parse(const std::vector<std::string>& args, std::string& error) {
  CleanArguments parsed;
  bool haveCleaner = false;
  bool haveFile = false;
  for (size_t at = 0; at < args.size(); ++at) {
    const std::string& arg = args[at];
    if (arg == "-c" || arg == "--cleaner") {
      if (at + 1 == args.size()) {
        error = "option " + arg + " needs a cleaner token or name";
        return std::nullopt;
      }
      parsed.cleaner = args[++at];
      haveCleaner = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      error = "unknown option '" + arg + "' for clean";
      return std::nullopt;
    } else if (haveFile) {
      error = "clean takes one FILE at most";
      return std::nullopt;
    } else {
      parsed.file = arg;
      haveFile = true;
    }
  }
  if (!haveCleaner || parsed.cleaner.empty()) {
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
  if (!engine.cachedLookup(token)) return fail("no cleaner is named '" + parsed->cleaner + "'");

  std::optional<String> text = readText(parsed->file, error);
  if (!text) return fail(error);

  AttributedString cleaned(std::move(*text));
  text.reset();
  cleanWith(cleaned, token);
  if (!writeUtf8(STDOUT_FILENO, cleaned.string(), error)) return fail(error);
  return ExitSuccess;
}

}  // namespace qv::cli
