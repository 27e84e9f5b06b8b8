// TextDocumentReader decides how a text file is read (rich or plain) and reads it.
//
// The decision, in order:
//  1. The readable type is the first readable type the given type conforms to; none is an error.
//  2. The file is read as plain text at once when (ignoreRTF and the readable type conforms to RTF
//     or Word XML), or (ignoreHTML and it conforms to HTML), or `alreadyIgnoringRichText` (a revert
//     of a file opened that way).
//  3. A file whose type says plain text but whose first bytes say RTF ("{\rtf") or HTML ("<html",
//     "<!DOCTYPE html", after white space and any case) is read in that format; when that format
//     is one the flags ignore, the file is read again as plain text.
//  4. The document's type is the type of the format that read it, plain text recorded as
//     "public.text".
// Plain text is read in `encoding` (NoEncoding: detected). The result is a new text: nothing is
// changed when the read fails.
#pragma once

#include <cstdint>
#include <filesystem>

#include "editor/document/TextDocumentFormats.h"
#include "platform/Result.h"
#include "platform/String.h"

namespace qv::editor {

struct ReadRequest {
  String type;  // the file's type identifier
  uint32_t encoding = platform::TextEncodings::NoEncoding;
  bool ignoreRTF = false;
  bool ignoreHTML = false;
  bool alreadyIgnoringRichText = false;
};

struct ReadDocument {
  DocumentContents contents;
  String fileType;
  bool openedIgnoringRichText = false;
};

class TextDocumentReader {
 public:
  static Result<ReadDocument> read(const std::filesystem::path& file, const ReadRequest& request);
};

}  // namespace qv::editor
