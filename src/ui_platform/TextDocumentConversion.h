// Conversions between AttributedString and QTextDocument that keep positions: a range of the
// document is the same UTF-16 range of the string, so an editor can hand ranges between the two.
//
// What callers may rely on:
//  - Each line break of the string ("\n", "\r", U+2029) becomes one block separator, and each block
//    separator reads back as one "\n": the lengths and the positions agree, and the editor holds only
//    "\n" breaks. U+FDD0 and U+FDD1, which Qt takes as frame boundaries, are written as U+FFFD.
//  - Characters carry their attributes as CharFormatConversion.h converts them; a paragraph's style
//    (that of its first character, as fixAttributes has it) becomes its block's format, and every
//    character of the block, its separator included, reads back with the block's style. A block Qt
//    made with a plain format reads as no paragraph style.
//  - An attachment on U+FFFC whose contents are an image the document can show becomes an image
//    object (the image a resource of the document); any other attachment an object of
//    `AttachmentObjectType`. Either reads back as the attachment it was made from.
//  - Nothing here reads text through toPlainText(), which turns a no-break space into a space.
//
// REQUIRES: a document without tables or frames (they add positions that no character has), as this
// file and plain editing make. Cost: linear in the characters and runs converted.
#pragma once

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>

#include "platform/AttributedString.h"
#include "platform/FontManager.h"

namespace qv::ui {

inline constexpr int AttachmentObjectType = QTextFormat::UserObject + 1;

// Replaces the cursor's selection by `text`; the cursor ends after it. One undo step.
void insertAttributedString(QTextCursor& cursor, const AttributedString& text);

// Replaces the whole content of `document` by `text`.
void setAttributedString(QTextDocument& document, const AttributedString& text);

// The characters of `range` (cut to the document) with their attributes.
AttributedString attributedSubstring(const QTextDocument& document, Range range, const platform::FontManager& fonts);
AttributedString attributedString(const QTextDocument& document, const platform::FontManager& fonts);

}  // namespace qv::ui
