// TextDocumentFormats is the table of the file formats a text document reads and writes, by type
// identifier. Plain text, RTF, RTFD and HTML are built in; other formats plug in with
// `registerFormat` (a reader, and a writer when the format can be saved).
//
// What callers may rely on:
//  - A reader gets the file's path and the encoding asked for plain text (NoEncoding: detect it)
//    and answers the text with the file's document attributes, or an error; it never crashes on
//    outside bytes and refuses files larger than kMaxDocumentBytes.
//  - A writer writes all of the file or nothing (atomic replacement; a package folder is swapped as
//    a whole).
//  - Plain text reads with "\n" as its only break and remembers the file's ending and encoding;
//    writing turns the breaks back into that ending.
//  - `readableTypes` and `writableTypes` are in registration order (built-ins first). The built-ins
//    include the word-processor formats of OfficeDocumentFormats.h.
//
// Registration happens at start, on the main thread; lookups may come from any thread afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/PlainTextDocument.h"
#include "platform/Result.h"
#include "platform/String.h"
#include "platform/TextEncodings.h"

namespace qv::editor {

// The type identifiers of the word-processor formats (the others are in TypeRegistry.h).
inline constexpr StringView kTypeMacSimpleText = u"com.apple.traditional-mac-plain-text";
inline constexpr StringView kTypeWordDoc = u"com.microsoft.word.doc";
inline constexpr StringView kTypeOfficeOpenXML = u"org.openxmlformats.wordprocessingml.document";
inline constexpr StringView kTypeWordML = u"com.microsoft.word.wordml";
inline constexpr StringView kTypeOpenDocumentText = u"org.oasis-open.opendocument.text";

// A text with what its file stores beside it.
struct DocumentContents {
  AttributedString text;
  DocumentAttributes attributes;
  uint32_t encoding = platform::TextEncodings::NoEncoding;  // plain text only
  platform::LineEnding lineEnding = platform::LineEnding::LF;  // plain text only
  // > 0: converted from a format that cannot be saved back; < 0: the conversion lost information.
  std::optional<int64_t> converted;
};

struct TextDocumentFormat {
  using Reader = std::function<Result<DocumentContents>(const std::filesystem::path& file, uint32_t encoding)>;
  using Writer = std::function<Result<void>(const std::filesystem::path& file, const DocumentContents& contents)>;
  String type;
  Reader read;
  Writer write;  // empty when the format is read-only
};

class TextDocumentFormats {
 public:
  static constexpr size_t kMaxDocumentBytes = size_t{256} << 20;

  // Adds `format`, or replaces the one of the same type.
  static void registerFormat(TextDocumentFormat format);
  // nullptr when no format has exactly that type.
  static const TextDocumentFormat* format(StringView type);
  static std::vector<String> readableTypes();
  static std::vector<String> writableTypes();

  // The bytes of a file, bounded by kMaxDocumentBytes.
  static Result<std::string> readBytes(const std::filesystem::path& file);
  // Writes `bytes` as the whole file, atomically.
  static Result<void> writeBytes(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace qv::editor
