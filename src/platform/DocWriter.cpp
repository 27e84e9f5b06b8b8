/*
 * Builds the DOCX in memory and passes its bytes to the converter; an error from either step goes
 * back to the caller.
 */
#include "platform/DocWriter.h"

#include "platform/DocxWriter.h"
#include "platform/OfficeConverter.h"

namespace qv::platform {

Result<std::string> DocWriter::write(const AttributedString& text, const DocumentAttributes& attributes) {
  Result<std::string> docx = DocxWriter::write(text, attributes);
  if (!docx) return docx.error();
  return OfficeConverter::convert({*docx, "docx", "MS Word 2007 XML"}, "doc:MS Word 97", "doc");
}

}  // namespace qv::platform
