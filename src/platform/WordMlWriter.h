// WordMlWriter writes an attributed string as a Word 2003 XML document (one file of
// WordprocessingML in the namespace "http://schemas.microsoft.com/office/word/2003/wordml") that
// Word and LibreOffice open and WordMlReader reads back: the body as WordprocessingWriter.h
// describes, links as w:hlink to their address, paragraph styles by name in w:styles, and the
// document properties (title, subject, author, keywords joined by ", ", comment as description,
// company) in o:DocumentProperties. Attachments are not written: the format holds pictures only
// inside the document, which its reader does not read back.
//
// Cost: linear in the text. Thread-safe for distinct calls.
#pragma once

#include <string>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/Result.h"

namespace qv::platform {

class WordMlWriter {
 public:
  static Result<std::string> write(const AttributedString& text, const DocumentAttributes& attributes = {});
};

}  // namespace qv::platform
