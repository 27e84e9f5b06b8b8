#include "platform/DocReader.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/ChildProcess.h"
#include "platform/FontManager.h"

namespace qv::platform {
namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

std::filesystem::path DocReader::defaultExtractor() {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;  // never the working folder
    std::filesystem::path candidate = std::filesystem::path(folder) / "catdoc";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

Result<RichTextDocument> DocReader::read(std::string_view bytes) { return read(bytes, defaultExtractor()); }

Result<RichTextDocument> DocReader::read(std::string_view bytes, const std::filesystem::path& extractor) {
  if (!bytes.starts_with(kCompoundFileSignature)) return Error{"The file is not a Word document."};
  if (extractor.empty()) return Error{"Word documents cannot be read: the text extractor catdoc is not installed."};
  ChildProcess::Options options;
  options.arguments = {"-d", "utf-8", "-w"};  // UTF-8 output, paragraphs not wrapped; reads standard input
  options.input = std::string(bytes);
  options.timeLimit = kTimeLimit;
  options.outputLimit = kMaxOutputBytes;
  ChildProcess::Result result = ChildProcess::run(extractor, options);
  switch (result.outcome) {
    case ChildProcess::Outcome::LaunchFailed: return Error{"The text extractor for Word documents could not start."};
    case ChildProcess::Outcome::OutputTooLong: return Error{"The Word document's text is too large."};
    case ChildProcess::Outcome::TimedOut: return Error{"Reading the Word document took too long."};
    case ChildProcess::Outcome::Exited: break;
  }
  if (!result.succeeded()) return Error{"The Word document is damaged or cannot be read."};
  std::string output = std::move(result.output);
  if (!output.empty() && output.back() == '\n') output.pop_back();
  RichTextDocument document;
  document.text = AttributedString(
      fromUtf8(output), {{AttributeName::Font, FontManager::shared()->userFontOfSize(FontManager::kDefaultSize)}});
  return document;
}

}  // namespace qv::platform
