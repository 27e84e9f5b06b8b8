// DocReader reads binary Word documents (.doc). Where LibreOffice is installed, through its
// converter (OfficeConverter.h) into DOCX, read as DocxReader reads it, which keeps the formatting
// and styles; else, or when that fails, only the text, through a text extractor, catdoc, run as
// a child process: the document goes to its standard input, never through a shell or a file name,
// and its UTF-8 output becomes plain text in the user's font (one paragraph per line, as catdoc
// gives them).
//
// What callers may rely on:
//  - Input that is not an OLE compound file (the container of .doc) is refused without starting
//    either program, so bytes of another kind are never shown as text.
//  - The extractor runs for at most kTimeLimit and may write at most kMaxOutputBytes; past either,
//    or when it fails or is not installed, the read is an error naming the cause.
//
// `read` blocks while the converter or the extractor runs, giving the services' wait hook its
// turns (a hook that asks to stop counts as the time limit). Thread-safe.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/Result.h"
#include "platform/RichTextDocument.h"

namespace qv::platform {

class DocReader {
 public:
  static constexpr std::chrono::seconds kTimeLimit{30};
  static constexpr size_t kMaxOutputBytes = size_t{64} << 20;

  static Result<RichTextDocument> read(std::string_view bytes);
  // The text alone, through `extractor` (catdoc, or one that takes its options, for tests).
  static Result<RichTextDocument> read(std::string_view bytes, const std::filesystem::path& extractor);

  // catdoc as found on the PATH; empty when it is not installed.
  static std::filesystem::path defaultExtractor();
};

}  // namespace qv::platform
