/*
 * Reads a .doc by the best means at hand. The one-argument read tries the converter and DocxReader
 * first and falls back to the second read, which runs the extractor and wraps its output as text
 * in a single font. Both check the signature themselves, since either can be called directly and
 * neither may start a program for other input.
 */
#include "platform/DocReader.h"

#include "platform/ChildProcess.h"
#include "platform/DocxReader.h"
#include "platform/FontManager.h"
#include "platform/OfficeConverter.h"
#include "platform/PlatformServices.h"

namespace qv::platform {
namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

std::filesystem::path DocReader::defaultExtractor() { return ChildProcess::find("catdoc"); }

Result<RichTextDocument> DocReader::read(std::string_view bytes) {
  if (!bytes.starts_with(kCompoundFileSignature)) return Error{"The file is not a Word document."};
  if (std::filesystem::path converter = OfficeConverter::defaultProgram(); !converter.empty()) {
    // A failure of the conversion, or of reading its result, is not reported: control falls
    // through to the extractor, whose error is the one the caller sees.
    if (Result<std::string> docx = OfficeConverter::convert({bytes, "doc", "MS Word 97"}, "docx", "docx", converter)) {
      if (Result<RichTextDocument> document = DocxReader::read(*docx)) return document;
    }
  }
  return read(bytes, defaultExtractor());
}

Result<RichTextDocument> DocReader::read(std::string_view bytes, const std::filesystem::path& extractor) {
  if (!bytes.starts_with(kCompoundFileSignature)) return Error{"The file is not a Word document."};
  if (extractor.empty()) return Error{"Word documents cannot be read: the text extractor catdoc is not installed."};
  ChildProcess::Options options;
  options.arguments = {"-d", "utf-8", "-w"};  // UTF-8 output, paragraphs not wrapped; reads standard input
  options.input = std::string(bytes);
  options.timeLimit = kTimeLimit;
  options.outputLimit = kMaxOutputBytes;
  options.waitHook = platformServices().waitHook.get();
  ChildProcess::Result result = ChildProcess::run(extractor, options);
  switch (result.outcome) {
    case ChildProcess::Outcome::LaunchFailed: return Error{"The text extractor for Word documents could not start."};
    case ChildProcess::Outcome::OutputTooLong: return Error{"The Word document's text is too large."};
    case ChildProcess::Outcome::TimedOut: return Error{"Reading the Word document took too long."};
    case ChildProcess::Outcome::Exited: break;
  }
  // Exited says only that the program ended by itself, so its success is checked apart from the
  // outcome.
  if (!result.succeeded()) return Error{"The Word document is damaged or cannot be read."};
  std::string output = std::move(result.output);
  // Takes off one newline, the end of the last line, which would otherwise show as an empty last
  // paragraph: "a\nb\n" becomes "a\nb".
  if (!output.empty() && output.back() == '\n') output.pop_back();
  RichTextDocument document;
  document.text = AttributedString(
      fromUtf8(output), {{AttributeName::Font, FontManager::shared()->userFontOfSize(FontManager::kDefaultSize)}});
  return document;
}

}  // namespace qv::platform
