// Transliteration: ICU's named transforms over UTF-16 text ("Latin-ASCII", "Any-Latin; Latin-ASCII",
// "Any-Name", ...), forward or in reverse.
//
// What callers may rely on:
//  - An identifier ICU does not know (or a transform that has no reverse) answers nothing; the text
//    is never changed half-way.
//  - Unicode names are written "\N{LATIN SMALL LETTER A}"; the reverse of "Any-Name" reads them back.
//  - Texts longer than 2^31 - 1 units (ICU's positions) answer nothing.
//
// Cost: linear in the text: it is transformed a line at a time (long lines cut after a blank).
// Opening a transform compiles its rules, so each thread keeps the ones it
// has opened. Thread-safe.
#pragma once

#include <optional>

#include "platform/String.h"

namespace qv::platform {

// The platform's transforms by their meaning.
inline constexpr StringView ToUnicodeNameTransform = u"Any-Name";
inline constexpr StringView ToLatinTransform = u"Any-Latin";
inline constexpr StringView StripCombiningMarksTransform = u"NFD; [:Mn:] Remove; NFC";
// Marks that are diacritics; spacing characters such as "^" and "`" are text and stay.
inline constexpr StringView StripDiacriticsTransform = u"NFD; [[:Diacritic:]&[:M:]] Remove; NFC";
inline constexpr StringView LatinToAsciiTransform = u"Any-Latin; Latin-ASCII";

std::optional<String> transliterate(StringView text, StringView transform, bool reverse = false);

}  // namespace qv::platform
