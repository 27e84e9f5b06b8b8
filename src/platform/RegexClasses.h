// The character classes "\w" and "\s" of Regex patterns, as tests of one code point, for code that
// looks at a text a character at a time, where a search per character would cost far more.
//
// Each answers exactly what a Regex of that class alone matches in a text of that one code point
// (a lone surrogate counts as a code point, and is in neither class):
//  - word characters "\w": letters and other alphabetic characters, marks, decimal digits,
//    connector punctuation ("_"), U+200C and U+200D;
//  - white space "\s": the characters with the White_Space property, line breaks included.
// Thread-safe; a property look-up or two each.
#pragma once

namespace qv::platform {

bool isRegexWordCharacter(char32_t character);
bool isRegexWhiteSpace(char32_t character);

}  // namespace qv::platform
