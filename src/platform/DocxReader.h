// DocxReader reads Office Open XML word-processing documents (.docx): the main document part found
// through the package relationships (word/document.xml by default) with its styles, the addresses
// of its external hyperlinks, its pictures (the image parts that drawings embed, as attachments
// named after the part and shown at the drawing's extent), and the document properties of docProps/core.xml (title, subject,
// creator as author, keywords split at commas and semicolons, description as comment) and
// docProps/app.xml (company). What the text keeps: WordprocessingReader.h.
//
// The input is outside data: the zip container is read with ZipPackageReader's limits and every
// part with XmlDocument (no entities, no network). Any bytes give a document or an error naming
// what is wrong, never a crash. A missing or malformed optional part (styles, relationships,
// properties) is ignored; a missing or malformed main part is an error.
//
// Thread-safe for distinct calls while no one replaces the shared FontManager.
#pragma once

#include <string_view>

#include "platform/Result.h"
#include "platform/RichTextDocument.h"

namespace qv::platform {

class DocxReader {
 public:
  static Result<RichTextDocument> read(std::string_view bytes);
};

}  // namespace qv::platform
