// How the clipboard workspace moves its text between the editor and the general pasteboard, and
// what its Save writes.
//
// What callers may rely on:
//  - Reading replaces the edit's selection, as a paste does, and is one undo step. A rich
//    workspace takes the pasteboard's richest text (RTFD, then RTF, then HTML, then plain text); a
//    plain one takes only the plain string, without styles. The line breaks read become the
//    editor's "\n"; the plain string's own kind of break is answered so that a save can write it back.
//  - Writing puts the whole text, with its attributes fixed, on the pasteboard as RTF (RTFD with
//    attachments), HTML and plain text in one write.
//  - Outside bytes never crash a read: unreadable content reads as nothing.
//
// Main thread only.
#pragma once

#include <QTextDocument>
#include <QTextEdit>

#include <optional>
#include <string>

#include "engine/LineFormatConverter.h"
#include "platform/Pasteboard.h"

namespace qv::editor {

// Reads `pasteboard` into the edit's selection. Answers the kind of line break the text read has
// (LF for rich text and for a string without a break), or none when the pasteboard holds nothing
// the workspace reads, which leaves the edit as it was.
std::optional<LineFormat> readPasteboardIntoSelection(QTextEdit& edit, const platform::Pasteboard& pasteboard,
                                                      bool rich);

// Replaces the contents of `pasteboard` by the whole text of `document`.
void writeDocumentToPasteboard(const QTextDocument& document, platform::Pasteboard& pasteboard);

// The bytes of a saved workspace: RTF of the whole text for a rich workspace; for a plain one the
// text in UTF-8 with every line break written as `lineFormat` ("\n", "\r" or "\r\n"; the Unicode
// separators as "\n").
std::string workspaceFileBytes(const QTextDocument& document, bool rich, LineFormat lineFormat);

}  // namespace qv::editor
