// RtfWriter writes an attributed string and its document attributes as RTF that RtfReader reads back
// with the same attributes, and that other word processors read too.
//
// What callers may rely on:
//  - The output is ASCII: "{\rtf1\ansi\ansicpg1252\cocoartfN" (N = kCocoaVersion) with a font table
//    and a colour table (and its exact form, \*\expandedcolortbl); every character outside ASCII is
//    \uN with \uc0, so no code page is ever needed to read it.
//  - Read back by RtfReader, a text comes back equal when its fonts are installed faces (or fonts of
//    a family name alone), its colours are RGB or grey, and it uses the attributes RtfReader lists,
//    with these exceptions: a character without a font is written in Helvetica 12, which the reader
//    gives; a link given as a string comes back as a Url, and a '"' in its
//    address as "%22"; a paragraph style equal to a reset
//    paragraph (natural alignment, no indents, spacing or tab stops) is left out, as is the default
//    tab interval; a tail indent above 0 cannot be written; underline and strikethrough styles that
//    RTF has no word for are written as the nearest it has.
//  - Attachments: with `attachmentNames` (the RTFD form, see Rtfd.h) the i-th attachment character
//    becomes a reference to the i-th name; without, an attachment whose contents are PNG or JPEG
//    becomes a \pict, and any other attachment is left out (its character too). A picture's \picw and
//    \pich are its pixels; its display size is the reference's \width and \height, and the picture's
//    \picwgoal and \pichgoal (without one, a PNG's pixels at 96 an inch).
//  - The font table names a font's family ("DejaVu Serif", with \b and \i for a bold or italic
//    face), as other readers expect; a face that is not its family's face for its traits (a light
//    or condensed one) is named by its PostScript name. FontManager::shared() tells the faces.
//  - The document attributes are written as RtfReader reads them; cocoaVersion is always ours.
//
// Cost: linear in the text and its runs. Thread-safe for distinct calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AttributedString.h"
#include "platform/DocumentAttributes.h"

namespace qv::platform {

class RtfWriter {
 public:
  static constexpr int64_t kCocoaVersion = 2600;

  static std::string write(const AttributedString& text, const DocumentAttributes& attributes = {});
  // REQUIRES: one name per attachment character, in text order.
  static std::string write(const AttributedString& text, const DocumentAttributes& attributes,
                           const std::vector<String>& attachmentNames);
};

}  // namespace qv::platform
