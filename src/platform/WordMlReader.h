// WordMlReader reads the single-file XML format of Word 2003 (WordprocessingML in the namespace
// "http://schemas.microsoft.com/office/word/2003/wordml"): the body and styles as
// WordprocessingReader.h describes (with Word 2003's hyphenated names, w:first-line and w:h-ansi),
// hyperlinks (w:hlink) to their w:dest address, and the document properties
// (o:DocumentProperties: title, subject, author, keywords, description, company).
//
// The input is outside data, parsed by XmlDocument (no entities, no network): any bytes give a
// document or an error, never a crash. Thread-safe for distinct calls while no one replaces the
// shared FontManager.
#pragma once

#include <string_view>

#include "platform/Result.h"
#include "platform/RichTextDocument.h"

namespace qv::platform {

class WordMlReader {
 public:
  static Result<RichTextDocument> read(std::string_view bytes);
};

}  // namespace qv::platform
