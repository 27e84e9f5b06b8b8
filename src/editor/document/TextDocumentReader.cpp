/*
 * Turns a file and a requested type into a text plus the type the document should carry from then
 * on. It resolves the requested type to a registered format, lets the ignore flags or the first
 * bytes of the file override that choice, and then makes a single call to the chosen format's
 * reader. The override is remembered in the result, so that a later revert can ask for the same
 * treatment. No state is kept between calls.
 */
#include "editor/document/TextDocumentReader.h"

#include <cctype>
#include <fstream>

#include "editor/document/TextDocumentTypes.h"
#include "platform/TypeRegistry.h"

namespace qv::editor {

using namespace qv::platform;

namespace {

// Only `text` is lowered, so `prefix` has to be given in lower case or it will not match.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // The cast matters: std::tolower is undefined for negative values, which bytes above 0x7F
    // become where char is signed.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The rich format the first bytes of a plain-typed file reveal, if any.
std::optional<StringView> richTypeOfContent(const std::filesystem::path& file) {
  // A file that cannot be opened yields zero bytes and so no rich type. The error is then reported
  // by the format's own read.
  std::ifstream stream(file, std::ios::binary);
  char buffer[512];
  stream.read(buffer, sizeof buffer);
  std::string_view head(buffer, static_cast<size_t>(stream.gcount()));
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  // RTF is tested before white space is skipped and HTML after it, so "  <HTML>" is recognized
  // while "  {\rtf" stays plain text.
  if (head.starts_with("{\\rtf")) return kUTTypeRTF;
  while (!head.empty() && std::isspace(static_cast<unsigned char>(head.front()))) head.remove_prefix(1);
  if (startsWithIgnoringCase(head, "<html") || startsWithIgnoringCase(head, "<!doctype html")) return kUTTypeHTML;
  return std::nullopt;
}

bool ignoredByFlags(StringView type, const ReadRequest& request) {
  // Conformance rather than equality is tested, so a subtype of RTF or HTML is ignored along with
  // its parent.
  return (request.ignoreRTF && (TypeRegistry::conformsTo(type, kUTTypeRTF) || TypeRegistry::conformsTo(type, kTypeWordML))) ||
         (request.ignoreHTML && TypeRegistry::conformsTo(type, kUTTypeHTML));
}

Result<DocumentContents> readAs(StringView type, const std::filesystem::path& file, uint32_t encoding) {
  const TextDocumentFormat* format = TextDocumentFormats::format(type);
  if (!format) return Error{toUtf8(type) + " files cannot be opened by this application."};
  return format->read(file, encoding);
}

}  // namespace

Result<ReadDocument> TextDocumentReader::read(const std::filesystem::path& file, const ReadRequest& request) {
  const std::optional<String> readable = readableTypeForType(request.type);
  if (!readable) return Error{"The file " + file.filename().string() + " is not in a format this application can open."};

  ReadDocument document;
  // From here on this holds the type whose reader will run, not the type the caller asked for.
  String formatType = *readable;
  document.openedIgnoringRichText = request.alreadyIgnoringRichText || ignoredByFlags(formatType, request);
  if (document.openedIgnoringRichText) {
    formatType = String(kUTTypePlainText);
  } else if (TypeRegistry::conformsTo(formatType, kUTTypePlainText)) {
    // Only types that conform to plain text are looked into; a declared rich type is taken at its
    // word. A .txt file starting with "{\rtf" becomes RTF here, and with `ignoreRTF` set it goes
    // back to plain text with `openedIgnoringRichText` true.
    if (auto revealed = richTypeOfContent(file)) {
      formatType = String(*revealed);
      if (ignoredByFlags(formatType, request)) {
        formatType = String(kUTTypePlainText);
        document.openedIgnoringRichText = true;
      }
    }
  }

  auto contents = readAs(formatType, file, request.encoding);
  if (!contents) return contents.error();
  document.contents = std::move(contents.value());
  // Recorded from the format that did the reading, so a plain-typed file with HTML inside becomes
  // an HTML document.
  document.fileType = recordedFileType(formatType);
  return document;
}

}  // namespace qv::editor
