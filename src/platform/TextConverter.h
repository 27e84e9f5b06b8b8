// TextConverter: strict conversion between the bytes of a text in one of the table's encodings
// (TextEncodings.h) and the system's UTF-16 `String`.
//
// What callers may rely on:
//  - Nothing is ever substituted. A byte sequence the encoding does not define (malformed,
//    unassigned or cut off at the end) makes `decode` fail; a character the encoding cannot hold
//    makes `encode` fail. The error's message names the encoding and the place: the byte offset of
//    the first bad sequence for `decode`, the line and column (counted from 1, in characters) of the
//    first character that cannot be written for `encode`. A failure gives no partial text.
//  - Only mappings that round-trip are used (ICU's fallbacks are off), so a text that decodes
//    encodes back to the same bytes for every stateless encoding, and `encode` then `decode` gives
//    the text back.
//  - Bytes 0x00 to 0x7F of the DOS code pages and of Shift JIS read as the ASCII characters they
//    are (IBM's tables exchange three controls among themselves; that is undone both ways).
//  - A lone surrogate cannot be written in any encoding but non-lossy ASCII, and is never read from
//    UTF-8, UTF-16 or UTF-32 bytes.
//  - Byte-order marks: Unicode (UTF-16) and Unicode (UTF-32) read one to choose the byte order
//    (big-endian without one) and drop it; they write a mark and little-endian units. Every other
//    encoding keeps a U+FEFF at the start as a character, so bytes that begin with a mark come back
//    with it.
//  - Non-lossy ASCII is ASCII in which "\\" stands for a backslash, "\ooo" (three octal digits) for
//    U+0080 to U+00FF and "\uxxxx" (four hexadecimal digits) for any other UTF-16 unit; writing uses
//    exactly these forms, so every text, lone surrogates included, can be written. Reading fails at
//    a byte above 0x7F and at a backslash that starts none of these forms.
//  - Cost: linear in the input. UTF-8, UTF-16, ISO Latin 1 and ASCII are converted inline at memory
//    speed; the other encodings go through ICU. The result is the only allocation of size.
//
// Thread-safe: every call opens its own converter.
#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/String.h"
#include "platform/TextEncodings.h"

namespace qv::platform {

class TextConverter {
 public:
  static Result<String> decode(std::string_view bytes, const TextEncoding& encoding);
  static Result<std::string> encode(StringView text, const TextEncoding& encoding);
  // Whether `encode` would succeed. Costs one look at each unit for the Unicode encodings, ISO
  // Latin 1 and (non-lossy) ASCII, and allocates nothing for them; an encode for the others.
  static bool canConvertLosslessly(StringView text, const TextEncoding& encoding);
};

}  // namespace qv::platform
