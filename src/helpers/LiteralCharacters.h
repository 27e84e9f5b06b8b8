// The escape grammar of user-typed literal patterns: "\t", "\n", "\r", "\f", "\v", "\s" (space),
// "\\", "\uXXXX", "\d{decimal}" and "\x{hex}". A backslash before any other character drops the
// backslash ("\." is "."); a backslash at the very end stays.
//
// Numeric escapes: "\u" needs four following characters and reads the hexadecimal digits at their
// start; the braced forms read up to the first "}" (leading blanks and a sign allowed for "\d").
// A value up to 0xFFFF becomes that UTF-16 unit, 0x10000 to 0x10FFFF its surrogate pair. An escape
// that scans no number, or whose value is negative or above 0x10FFFF, stays as typed. Without a
// closing brace an escape covers only "\d{" or "\x{" and the digits it read, never the rest.
//
// Each inserted character is never read again, so "\\n" gives a backslash and "n".
// Cost: one pass, linear in the text. Thread-safe.
#pragma once

#include "platform/String.h"

namespace qv {

String kq_stringByProcessingLiteralCharacters(StringView text);

}  // namespace qv
