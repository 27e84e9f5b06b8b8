// DocxWriter writes an attributed string as an Office Open XML word-processing document (.docx)
// that Word and LibreOffice open: one paragraph per line of the text ("\n" or U+2029), the
// character and paragraph properties of OfficeText.h as direct formatting, links as external
// hyperlinks, U+2028 as a line break, U+000C as a page break, tabs; the paper size and margins as
// the section's page, and the document properties in docProps/core.xml and docProps/app.xml;
// paragraph styles by name in word/styles.xml; paragraphs that start with a list marker and a
// tab as items of lists in word/numbering.xml (see WordprocessingWriter.h); attachments that are
// PNG, JPEG or GIF pictures as inline drawings of media parts named after them, at their display
// size (else 96 pixels an inch).
// Other attachments and attributes (shadows, kerning) are not written.
//
// Cost: linear in the text. Thread-safe for distinct calls.
#pragma once

#include <string>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/Result.h"

namespace qv::platform {

class DocxWriter {
 public:
  static Result<std::string> write(const AttributedString& text, const DocumentAttributes& attributes = {});
};

}  // namespace qv::platform
