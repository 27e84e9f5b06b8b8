// RtfReader turns RTF bytes into an attributed string and the document attributes the file stores.
// Its input is outside data: any bytes give a document or an error, never a crash.
//
// What it reads:
//  - characters: text in the document's code page (\ansicpgN, or the \fcharset/\cpg of the current
//    font), \'hh bytes in the same code page (decoded by ICU; bytes the code page does not map become
//    U+FFFD), \uN with its \ucN fallback skipped, \par and \sect as "\n", \line as U+2028, \page as
//    U+000C, \tab, \~ \- \_ and the named punctuation (\emdash, \lquote, \bullet, ...);
//  - "NSFont" from the font table, \fN, \fsN, \b and \i: the font table's name is looked up in the
//    shared FontManager (PostScript or full name; else the installed family's regular face, or a
//    font of that family name when none is installed) and converted to
//    the bold and italic traits asked, which the font always carries even when no such face exists;
//  - "NSColor" (\cfN), "NSBackgroundColor" (\cbN, \chcbpatN, \highlightN) from the colour table, whose
//    expanded form (\*\expandedcolortbl) gives the colour space and exact components when present;
//  - "NSUnderline" (\ul and its styles, as the platform's style numbers), "NSUnderlineColor" (\ulcN),
//    "NSStrikethrough" (\strike 1, \striked1 9), "NSStrikethroughColor" (\strikecN),
//    "NSSuperScript" (\super 1, \sub -1), "NSBaselineOffset" (\upN, \dnN, in points);
//  - "NSLink" (a Url) from \field{\*\fldinst HYPERLINK "address"}{\fldrslt text} on the result text;
//  - "NSParagraphStyle" on every paragraph that sets anything (\ql \qc \qr \qj, \li \ri \fi, \sb \sa,
//    \sl with \slmult, \slleading, \tx with \tqc \tqr \tqdec, \rtlpar): a paragraph takes the
//    properties in effect at its end, and \pard resets them. A paragraph whose properties equal
//    those of a reset one has no style.
//  - attachments, each one U+FFFC carrying "NSAttachment": a \pict with \pngblip or \jpegblip data (hex
//    or \binN) has the picture as its contents and no name; an RTFD reference {\NeXTGraphic name ...}
//    asks `attachmentFile` for the file of that name (see Rtfd.h) and, without an answer, carries the
//    name alone; the reference's \width and \height, and a picture's \picwgoal and \pichgoal unless
//    they are its \picw and \pich pixels at 96 an inch, give the attachment's display size;
//  - the document attributes (DocumentAttributes.h): \paperw \paperh, \margl \margr \margt \margb,
//    \vieww \viewh, \viewscale, \viewkind, \readonlydoc, \hyphauto with \hyphfactor, \cocoartf, the
//    background colour of {\*\background ...} and the \info properties (keywords split at commas).
// Unknown control words are ignored and unknown \* destinations skipped; pictures of other kinds,
// objects, headers, footnotes and the like are left out.
//
// Errors: input that does not start with "{\rtf", groups nested deeper than kMaxGroupDepth, and input
// larger than kMaxInputBytes. Unbalanced braces are not errors: the document ends at its last
// closing brace, or at the end of the input.
//
// Cost: linear in the input; the text is built once (AttributedStringBuilder). Thread-safe for
// distinct calls while no one replaces the shared FontManager.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"
#include "platform/Result.h"
#include "platform/RichTextDocument.h"

namespace qv::platform {

using RtfDocument = RichTextDocument;

class RtfReader {
 public:
  static constexpr int kMaxGroupDepth = 1000;
  static constexpr size_t kMaxInputBytes = size_t{1} << 30;

  // The attachment stored in the package under `name` (already reduced to one path component, see
  // Rtfd.h), or nothing when there is no such file.
  using AttachmentFile = std::function<std::optional<Attachment>(const String& name)>;

  static Result<RtfDocument> read(std::string_view rtf, const AttachmentFile& attachmentFile = {});
};

}  // namespace qv::platform
