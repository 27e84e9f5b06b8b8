// TextEditError: the errors of the text documents' own domain, "com.ostrevan.quorvane8", which ask
// the user before a document is changed or saved in a form that cannot hold it.
//
//  1 the document was converted from a format that cannot be saved back (options Edit, Cancel,
//    Duplicate); 2 the conversion on reading lost information (Duplicate, Cancel, Overwrite);
//  3 the type cannot be written (Convert, Cancel, Duplicate); 4 the text no longer fits the
//    document's encoding (OK, Cancel).
// Texts are localisation keys looked up in the string tables; the application named is this one.
#pragma once

#include <optional>
#include <vector>

#include "platform/String.h"

namespace qv::editor {

inline constexpr StringView kTextEditErrorDomain = u"com.ostrevan.quorvane8";

struct TextEditError {
  enum Code { ConvertedDocument = 1, LossyDocument = 2, UnwritableType = 3, UnsupportedEncoding = 4 };
  int code = 0;
  String description;
  String recoverySuggestion;
  String failureReason;
  std::vector<String> recoveryOptions;
};

// `hasAttachments` chooses the RTFD texts of codes 1 and 3; `encodingName` fills code 4. No error
// for any other code.
std::optional<TextEditError> errorInTextEditDomainWithCode(int code, bool hasAttachments, const String& encodingName);

}  // namespace qv::editor
