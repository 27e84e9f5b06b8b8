// DocWriter writes an attributed string as a binary Word document (.doc): as DocxWriter writes it,
// converted by LibreOffice's converter (OfficeConverter.h) with its "MS Word 97" filter, which keeps
// the formatting and paragraph styles that DOCX carries. Without LibreOffice it fails, naming why.
//
// `write` blocks while the converter runs (a few seconds). Thread-safe.
#pragma once

#include <string>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/Result.h"

namespace qv::platform {

class DocWriter {
 public:
  static Result<std::string> write(const AttributedString& text, const DocumentAttributes& attributes = {});
};

}  // namespace qv::platform
