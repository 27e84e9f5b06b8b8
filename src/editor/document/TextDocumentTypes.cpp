/*
 * Maps between the types files declare, the types registered formats handle and the type a
 * document records. Reading asks which registered type the given one conforms to, while writing
 * asks the reverse, which known format conforms to the requested type. Both consult the format
 * table on each call, so formats registered later are taken into account.
 */
#include "editor/document/TextDocumentTypes.h"

#include <algorithm>

#include "editor/document/TextDocumentFormats.h"
#include "platform/TypeRegistry.h"

namespace qv::editor {

using platform::TypeRegistry;
using namespace platform;

// Only kUTTypeText counts as plain, so kUTTypePlainText would be called rich. Pass types through
// `recordedFileType` first.
bool isRichTextType(StringView type) { return type != kUTTypeText; }

String recordedFileType(StringView type) { return String(type == kUTTypePlainText ? kUTTypeText : type); }

std::optional<String> readableTypeForType(StringView type) {
  for (const String& readable : TypeRegistry::sortedSubtypesFirst(TextDocumentFormats::readableTypes())) {
    // The answer is the registered type, not the given one, so it can go straight to
    // TextDocumentFormats::format.
    if (TypeRegistry::conformsTo(type, readable)) return readable;
  }
  return std::nullopt;
}

Result<String> formatTypeForWriting(StringView type) {
  static constexpr StringView kCandidates[] = {kUTTypePlainText, kUTTypeRTF,        kUTTypeRTFD,
                                               kTypeMacSimpleText, kTypeWordDoc,    kTypeOfficeOpenXML,
                                               kTypeWordML,      kTypeOpenDocumentText, kUTTypeHTML};
  for (StringView candidate : kCandidates) {
    // The candidate must conform to the request, not the other way round. A request for
    // "public.text" is met by plain text, since that is tested first.
    if (!TypeRegistry::conformsTo(candidate, type)) continue;
    const TextDocumentFormat* format = TextDocumentFormats::format(candidate);
    if (format && format->write) return String(candidate);
    // The first conforming candidate settles the matter: if it has no writer the result is an
    // error, and later candidates are not tried.
    break;
  }
  return Error{toUtf8(type) + " is not a recognized document type."};
}

std::vector<String> writableTypesForSaveOperation(SaveOperation operation, bool documentIsRich, bool hasAttachments,
                                                  bool ignoreTemporaryState) {
  std::vector<String> types = TextDocumentFormats::writableTypes();
  if (std::find(types.begin(), types.end(), kUTTypePlainText) != types.end()) types.emplace_back(kUTTypeText);
  if (operation == SaveOperation::SaveAs) {
    if (documentIsRich) {
      std::erase_if(types, [](const String& type) { return type == kUTTypeText || type == kUTTypePlainText; });
    }
    // Replaces the whole list, including what the rich filter left, because attachments need the
    // RTFD folder.
    if (!ignoreTemporaryState && hasAttachments) types = {String(kUTTypeRTFD)};
  }
  return types;
}

String fileNameExtensionForType(StringView type) {
  // Documents record plain text under this general type, so its extension is given here rather
  // than looked up.
  if (type == kUTTypeText) return u"txt";
  return TypeRegistry::preferredFilenameExtension(type).value_or(String());
}

}  // namespace qv::editor
