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

#include <cstdint>
#include <optional>
#include <vector>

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

// Text whose every unit carries a tag saying where it came from (for instance its attribute run).
struct TaggedText {
  String text;
  std::vector<uint32_t> tags;  // one per unit of `text`
};

// The same transform over tagged text, telling where each piece of the result came from. ICU
// rewrites the text a stretch at a time (a rule's match, a normalisation segment, a script run);
// the units it writes take the tag of the first unit of the stretch they replace, or, for an
// insertion, the tag of the unit before it (at the start of a line, of the unit after it). Units it
// keeps or moves keep their tags. Answers nothing, as above, and also when the tags do not match
// the text in number.
// Cost: as above, plus the tags (four bytes a unit) copied with every change.
std::optional<TaggedText> transliterate(const TaggedText& text, StringView transform, bool reverse = false);

}  // namespace qv::platform
