// Stateless operations on strings: building, replacing, splitting, bounded substrings, literal
// case-insensitive tests, filters and word ranges. Every position and length counts UTF-16 units.
// None of them changes its argument except the kq_ functions taking a `String&` (in place).
//
// Defined results where a caller passes something out of bounds: an empty find string or
// separator finds nothing; ranges and indexes are clipped to the text; nothing here aborts.
// Case-insensitive tests compare full Unicode case foldings. Cost: linear in the text (times the
// number of terms for the array tests). Thread-safe.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/String.h"

namespace qv {

// Building and replacing (new strings).
String kq_stringWithUnichar(char16_t unit);
// `text` repeated `count` times; empty for a count below 1.
String kq_stringByRepeating(StringView text, int64_t count);
// Every literal, case-sensitive occurrence of `find` replaced by `replacement`, in one pass.
String kq_stringByReplacing(StringView text, StringView find, StringView replacement);
// Replaces finds[i] by replacements[i] in turn, each step on the previous result. Pairs beyond the
// shorter array are ignored.
String kq_stringByReplacingValuesInArray(StringView text, const std::vector<String>& finds,
                                         const std::vector<String>& replacements);
String kq_stringByDeletingSuffix(StringView text, StringView suffix);
// The text as one shell word: "it's" gives "'it'\''s'".
String kq_stringWithShellCharactersQuoted(StringView text);
// A text of more than `limit` characters (grapheme clusters) becomes its first h characters, "..."
// and its last h characters, h = limit/2 - 2. A limit below 4 has no room for that and gives the
// first `limit` characters (none when negative).
String kq_stringByTruncatingToLength(StringView text, int64_t limit);
// Without leading and trailing blanks and tabs (space separators and tab; line breaks stay).
String kq_stringByTrimmingSpaces(StringView text);

// Splitting and extracting.
// The terminated lines of `text`, without terminators (LF, CR, CRLF, NEL, U+2028, U+2029). An
// unterminated last line is not among them; it is stored in `rest` when given. When the text ends
// with a terminator (or is empty) `rest` is left as it was.
std::vector<String> kq_linesFromString(StringView text, String* rest = nullptr);
// The first line without its terminator, or the whole text when it has none.
String kq_getFirstLine(StringView text);
// The ranges of the pieces between literal occurrences of `separator`, the last piece included
// (possibly empty). No occurrence, or an empty separator, gives the one range of the whole text.
std::vector<Range> kq_componentRangesSeparatedByString(StringView text, StringView separator);
// The text inside `range`, clipped to the text. A location of NotFound gives the empty string; a
// location below 0 or beyond the end is taken as 0; a negative length as 0.
String kq_boundedSubstringWithRange(StringView text, Range range);
String jsCharAt(StringView text, int64_t index);
// From `index` to the end; empty for an index beyond the end.
String jsSubStr(StringView text, int64_t index);
String jsSubStr(StringView text, int64_t index, int64_t length);

// Tests.
// Case-insensitive literal containment; an empty `find` is never contained.
bool kq_contains(StringView text, StringView find);
bool kq_isEqualToStringCaseInsensitive(StringView a, StringView b);
bool jsIsNotEqualToString(StringView a, StringView b);
// Every non-empty value occurs (case-insensitively); true for an empty array.
bool kq_stringContainsAllValuesFromArray(StringView text, const std::vector<String>& values);
// At least one non-empty value occurs (case-insensitively); false for an empty array.
bool kq_stringContainsValueFromArray(StringView text, const std::vector<String>& values);
// The filter split at single blanks into terms; an empty filter matches.
bool kq_matchesANDFilter(StringView text, StringView filter);
bool kq_matchesORFilter(StringView text, StringView filter);

// Word ranges.
// A run of alphanumerics (letters, marks, digits) or of blanks around `index`; any other
// character is a word of its own. An index at or past the end (or below 0) gives an empty range
// at the clipped index.
Range kq_doubleClickAtIndex(StringView text, int64_t index);
// The union of the word ranges at the first and the last character of `range`; an empty range gives
// the word range at its location.
Range kq_multiWordMatchAtRange(StringView text, Range range);

// In place.
void kq_appendCharacter(String& text, char16_t unit);
// Replaces every literal, case-sensitive occurrence; answers the number of replacements (0 for an
// empty `find`).
int64_t kq_replace(String& text, StringView find, StringView replacement);

}  // namespace qv
