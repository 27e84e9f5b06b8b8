// TextDocumentTypes: the type rules of text documents, as pure functions over type identifiers.
//
//  - A document records plain text as "public.text"; every other type is rich.
//  - `readableTypeForType` answers the first readable type (TextDocumentFormats) the given type
//    conforms to, the readable types sorted so that a type comes before those it conforms to.
//  - `formatTypeForWriting` picks the format that writes a requested type by testing, in a fixed
//    order (plain text, RTF, RTFD, Mac simple text, Word, Office Open XML, Word XML, OpenDocument,
//    HTML), whether each format's type conforms to the requested one; an error
//    "<type> is not a recognized document type." when none does or the format has no writer.
//  - `writableTypesForSaveOperation` are the writable types, with "public.text" among them whenever
//    plain text is writable; a save-as of a rich document leaves out the plain types, and (unless
//    `ignoreTemporaryState`) a text with attachments narrows a save-as to RTFD alone.
#pragma once

#include <optional>
#include <vector>

#include "platform/Result.h"
#include "platform/String.h"

namespace qv::editor {

// The platform's save-operation kinds.
enum class SaveOperation { Save = 0, SaveAs = 1, SaveTo = 2, AutosaveElsewhere = 3, AutosaveInPlace = 4, AutosaveAs = 5 };

bool isRichTextType(StringView type);
// "public.plain-text" becomes "public.text"; other types stay.
String recordedFileType(StringView type);
std::optional<String> readableTypeForType(StringView type);
Result<String> formatTypeForWriting(StringView type);
std::vector<String> writableTypesForSaveOperation(SaveOperation operation, bool documentIsRich, bool hasAttachments,
                                                  bool ignoreTemporaryState);
// "txt" for plain text; the type's preferred extension otherwise (none for an undeclared type).
String fileNameExtensionForType(StringView type);

}  // namespace qv::editor
