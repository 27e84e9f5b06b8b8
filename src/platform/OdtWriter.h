// OdtWriter writes an attributed string as an OpenDocument text file (.odt) that LibreOffice and
// Word open: one paragraph per line of the text ("\n" or U+2029), the character and paragraph
// properties of OfficeText.h as automatic styles, links as text:a, U+2028 and U+000C as line
// breaks, tabs, and every space the format would collapse as text:s; the paper size and margins as
// the page layout of the standard master page, and the document properties in meta.xml (the
// company as a user-defined "Company"); the list items that OfficeLists.h finds as items of lists,
// each list with a list style that shows the same markers; attachments that are PNG, JPEG or GIF
// pictures as frames anchored as characters, of pictures under "Pictures/" named after them, at
// their display size (else 96 pixels an inch). Other attachments and attributes are not written.
//
// The package starts with its uncompressed "mimetype" entry, as the format requires.
// Cost: linear in the text. Thread-safe for distinct calls.
#pragma once

#include <string>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/Result.h"

namespace qv::platform {

class OdtWriter {
 public:
  static Result<std::string> write(const AttributedString& text, const DocumentAttributes& attributes = {});
};

}  // namespace qv::platform
