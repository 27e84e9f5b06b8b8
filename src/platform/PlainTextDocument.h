// PlainTextDocument: the text of a plain-text file, with what is needed to write it back as it was
// read: its encoding and its line ending.
//
// What callers may rely on:
//  - `text()` holds "\n" as its only line break: reading turns every CR LF, lone CR and LF into
//    "\n" (U+2028 and U+2029 stay as they are). `write` turns each "\n" into the remembered ending.
//  - The remembered ending is the kind of the file's first line break; LF when it has none. A file
//    whose breaks are of more than one kind says so (`hadMixedLineEndings`), and is written back
//    with the first kind throughout: only such a file does not come back byte for byte.
//  - `read` with TextEncodings::NoEncoding detects the encoding (EncodingDetector.h); any other
//    number must be one of the table's. Decoding is strict (TextConverter.h): a fault makes the read
//    fail with its byte offset, and there is no partial document.
//  - `write` produces all the bytes or none: when the text holds a character the encoding cannot
//    hold, it fails with that character's position in `text()`.
//  - Cost: read and write are linear; the text is copied once each way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/String.h"
#include "platform/TextEncodings.h"

namespace qv::platform {

enum class LineEnding { LF, CR, CRLF };

class PlainTextDocument {
 public:
  // A new document: its text (with "\n" breaks) to be written in `encoding` with `ending`.
  PlainTextDocument(String text, const TextEncoding& encoding, LineEnding ending = LineEnding::LF);

  static Result<PlainTextDocument> read(std::string_view bytes, uint32_t encodingNumber);

  const String& text() const { return text_; }
  void setText(String text) { text_ = std::move(text); }
  const TextEncoding& encoding() const { return *encoding_; }
  LineEnding lineEnding() const { return lineEnding_; }
  void setLineEnding(LineEnding ending) { lineEnding_ = ending; }
  bool hadMixedLineEndings() const { return mixedLineEndings_; }

  // The bytes of the text in the document's own encoding, or in `encoding`.
  Result<std::string> write() const { return write(*encoding_); }
  Result<std::string> write(const TextEncoding& encoding) const;

 private:
  String text_;
  const TextEncoding* encoding_;
  LineEnding lineEnding_;
  bool mixedLineEndings_ = false;
};

}  // namespace qv::platform
