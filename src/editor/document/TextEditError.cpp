/*
 * Builds the question shown to the user for a numbered document error, with its texts already
 * localised and its answers in order. The switch picks string-table keys by code and by whether
 * there are attachments; the helpers above it look them up and fill in a name where the text has a
 * placeholder. No state is kept between calls.
 */
#include "editor/document/TextEditError.h"

#include "platform/StringTable.h"

namespace qv::editor {

namespace {

String localized(StringView key) { return platform::localizedString(String(key)); }

// The localised `format` with its one "%@" replaced by `argument`.
String formatted(StringView format, const String& argument) {
  String text = localized(format);
  // The search runs on the translated text, so a translation may put "%@" anywhere; one without it
  // comes back unchanged. With "UTF-8", "original %@ encoding" becomes "original UTF-8 encoding".
  if (auto at = text.find(u"%@"); at != String::npos) text.replace(at, 2, argument);
  return text;
}

std::vector<String> options(std::initializer_list<StringView> keys) {
  std::vector<String> texts;
  for (StringView key : keys) texts.push_back(localized(key));
  return texts;
}

}  // namespace

std::optional<TextEditError> errorInTextEditDomainWithCode(int code, bool hasAttachments, const String& encodingName) {
  TextEditError error;
  error.code = code;
  switch (code) {
    case TextEditError::ConvertedDocument:
      error.description = localized(u"Are you sure you want to edit this document?");
      // The format name is a key of its own, localised before it goes into the sentence.
      error.recoverySuggestion = formatted(
          u"This document was converted from a format that Quorvane cannot save. It will be saved in %@ format.",
          localized(hasAttachments ? u"rich text with graphics (RTFD)" : u"rich text"));
      error.recoveryOptions = options({u"Edit", u"Cancel", u"Duplicate"});
      return error;
    case TextEditError::LossyDocument:
      error.description = localized(u"Are you sure you want to modify the document in place?");
      // The literal is the lookup key, double spaces included, so rewording it here means changing
      // the string tables too.
      error.recoverySuggestion = localized(
          u"Modifying the document in place might cause you to lose some of the original formatting.  Would you "
          u"like to duplicate the document first?");
      // Duplicate comes first here but last for codes 1 and 3, so an option's position has meaning
      // only together with the code.
      error.recoveryOptions = options({u"Duplicate", u"Cancel", u"Overwrite"});
      return error;
    case TextEditError::UnwritableType:
      error.description = localized(hasAttachments ? u"Convert this document to RTFD format?"
                                                   : u"Convert this document to RTF format?");
      error.recoverySuggestion = localized(
          hasAttachments ? u"Documents with graphics and attachments will be saved using RTFD (RTF with graphics) "
                           u"format. RTFD documents are not compatible with some applications. Convert anyway?"
                         : u"This document must be converted to RTF before it can be modified.");
      error.recoveryOptions = options({u"Convert", u"Cancel", u"Duplicate"});
      return error;
    case TextEditError::UnsupportedEncoding:
      // The encoding name is inserted as passed, without a lookup.
      error.description =
          formatted(u"This document can no longer be saved using its original %@ encoding.", encodingName);
      error.recoverySuggestion = localized(u"Please choose another encoding (such as UTF-8).");
      error.failureReason = localized(u"The specified text encoding isn\u2019t applicable.");
      error.recoveryOptions = options({u"OK", u"Cancel"});
      return error;
    // Codes such as 0 or 5 end here, and the partly filled error is dropped.
    default:
      return std::nullopt;
  }
}

}  // namespace qv::editor
