#include "cli/CleanCommand.h"

#include <unistd.h>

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

Result<CleanArguments> parse(const std::vector<std::string>& args) {
  CleanArguments parsed;
  bool haveCleaner = false;
  bool haveFile = false;
  for (size_t at = 0; at < args.size(); ++at) {
    const std::string& arg = args[at];
    if (arg == "-c" || arg == "--cleaner") {
      if (at + 1 == args.size()) {
        return Error{"option " + arg + " needs a cleaner token or name"};
      }
      parsed.cleaner = args[++at];
      haveCleaner = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return Error{"unknown option '" + arg + "' for clean"};
    } else if (haveFile) {
      return Error{"clean takes one FILE at most"};
    } else {
      parsed.file = arg;
      haveFile = true;
    }
  }
  if (!haveCleaner || parsed.cleaner.empty()) {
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
  if (!engine.cachedLookup(token)) return fail("no cleaner is named '" + parsed->cleaner + "'");

  Result<String> text = readText(parsed->file);
  if (!text) return fail(text.error().message);

  AttributedString cleaned(std::move(text).value());
  cleanWith(cleaned, token);
  if (Result<void> written = writeUtf8(STDOUT_FILENO, cleaned.string()); !written) return fail(written.error().message);
  return ExitSuccess;
}

}  // namespace qv::cli
