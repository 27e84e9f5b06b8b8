// MacSimpleText reads and writes the traditional Mac plain-text type
// ("com.apple.traditional-mac-plain-text"). Its styles lived in a resource fork, which files on
// this system do not have, so a file of this type is its text in Mac OS Roman and nothing more:
// "caf\x8E" reads as "café". Reading and writing follow PlainTextDocument (line endings kept,
// strict decoding; a new file's lines end in CR as Mac files did; a character Mac OS Roman cannot hold makes the write fail).
#pragma once

#include <string>
#include <string_view>

#include "platform/PlainTextDocument.h"

namespace qv::platform {

class MacSimpleText {
 public:
  static Result<PlainTextDocument> read(std::string_view bytes) {
    return PlainTextDocument::read(bytes, TextEncodings::MacRoman);
  }
  // `text` holds "\n" breaks; each becomes `ending`.
  static Result<std::string> write(String text, LineEnding ending = LineEnding::CR) {
    return PlainTextDocument(std::move(text), *TextEncodings::withNumber(TextEncodings::MacRoman), ending).write();
  }
};

}  // namespace qv::platform
