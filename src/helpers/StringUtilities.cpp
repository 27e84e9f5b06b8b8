/*
 * Edits, splits, compares and measures strings with plain loops and ICU character data. Functions
 * returning a string leave their input alone, and the plain replacing ones share kq_replace, which
 * edits in place. Tests that ignore case fold both sides with foldCase and then compare exactly;
 * the AND and OR filters split their words at blanks and pass them to the array tests. Positions
 * count UTF-16 units, but truncation measures in grapheme clusters and word selection steps by
 * code point, so neither cuts a surrogate pair.
 */
#include "helpers/StringUtilities.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "platform/CaseMapping.h"
#include "platform/TextBreaks.h"

namespace qv {
namespace {

// Runs an ICU case mapping into a buffer that grows once when the mapping lengthens the text.
template <typename Mapping>
String mapCase(StringView text, Mapping mapping) {
  // The spare units absorb small growth, such as "ß" folding to "ss", without a second run.
  String out(text.size() + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = mapping(out.data(), static_cast<int32_t>(out.size()), text.data(),
                             static_cast<int32_t>(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // On overflow ICU still reports the full length needed, so the second attempt fits.
      out.resize(length);
      continue;
    }
    if (U_FAILURE(status)) break;
    out.resize(length);
    return out;
  }
  // When the mapping fails, the text comes back unmapped, so comparisons become case-sensitive
  // instead of failing.
  return String(text);
}

String foldCase(StringView text) {
  return mapCase(text, [](UChar* out, int32_t capacity, const UChar* in, int32_t length, UErrorCode* status) {
    return u_strFoldCase(out, capacity, in, length, U_FOLD_CASE_DEFAULT, status);
  });
}

// Line breaks are control characters, not space separators, so trimming and word selection do not
// treat them as blanks.
bool isSpaceOrTab(UChar32 c) { return c == u'\t' || u_charType(c) == U_SPACE_SEPARATOR; }

bool isAlphanumeric(UChar32 c) {
  // Marks are included so that a combining accent stays with its word.
  return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isLineTerminator(char16_t c) {
  return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

std::vector<String> splitAtBlanks(StringView text) {
  std::vector<String> terms;
  size_t start = 0;
  // The loop runs one step past the last unit to close the final term. Neighbouring blanks give
  // empty terms: "a  b" becomes "a", "", "b". The array tests are written to cope with these.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u' ') {
      terms.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return terms;
}

}  // namespace

String kq_stringWithUnichar(char16_t unit) { return String(1, unit); }

String kq_stringByRepeating(StringView text, int64_t count) {
  String out;
  // Must precede the cast, which would turn a negative count into a huge size.
  if (count < 1) return out;
  out.reserve(text.size() * static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) out.append(text);
  return out;
}

String kq_stringByReplacing(StringView text, StringView find, StringView replacement) {
  String out(text);
  kq_replace(out, find, replacement);
  return out;
}

String kq_stringByReplacingValuesInArray(StringView text, const std::vector<String>& finds,
                                         const std::vector<String>& replacements) {
  String out(text);
  size_t pairs = std::min(finds.size(), replacements.size());
  // Pairs apply one after another, each to the result of the last: with a to b and then b to c,
  // "a" ends as "c". Surplus entries of the longer list are ignored.
  for (size_t i = 0; i < pairs; ++i) kq_replace(out, finds[i], replacements[i]);
  return out;
}

String kq_stringByDeletingSuffix(StringView text, StringView suffix) {
  if (!suffix.empty() && text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return String(text);
}

String kq_stringWithShellCharactersQuoted(StringView text) {
  String out = u"'";
  for (char16_t c : text) {
    if (c == u'\'') {
      // Nothing can be escaped inside single quotes in a POSIX shell, so the quote is closed, an
      // escaped quote added and a new one opened: it's becomes 'it'\''s'.
      out += u"'\\''";
    } else {
      out.push_back(c);
    }
  }
  out.push_back(u'\'');
  return out;
}

String kq_stringByTruncatingToLength(StringView text, int64_t limit) {
  const int64_t length = static_cast<int64_t>(text.size());
  const int64_t whole = platform::positionAfterGraphemeClusters(text, 0, limit);
  if (whole == length) return String(text);
  // Below 4 the `half` computed next would be negative, so the text is cut without dots.
  if (limit < 4) return String(text.substr(0, static_cast<size_t>(whole)));
  // Leaves room for the three dots: a limit of 10 gives 3 clusters, the dots and 3 clusters, 9 in
  // all. Limits 4 and 5 give only the dots.
  const int64_t half = limit / 2 - 2;
  String out(text.substr(0, static_cast<size_t>(platform::positionAfterGraphemeClusters(text, 0, half))));
  out += u"...";
  out.append(text.substr(static_cast<size_t>(platform::positionBeforeGraphemeClusters(text, length, half))));
  return out;
}

String kq_stringByTrimmingSpaces(StringView text) {
  // Looking at single units is enough, since space separators all lie in the basic plane and a
  // surrogate is never one.
  size_t start = 0;
  size_t end = text.size();
  while (start < end && isSpaceOrTab(text[start])) ++start;
  while (end > start && isSpaceOrTab(text[end - 1])) --end;
  return String(text.substr(start, end - start));
}

std::vector<String> kq_linesFromString(StringView text, String* rest) {
  std::vector<String> lines;
  lines.reserve(20);
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!isLineTerminator(text[i])) continue;
    lines.emplace_back(text.substr(start, i - start));
    // Steps over the second half of a CR LF pair, which would otherwise add an empty line.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // `rest` is written only when text follows the last terminator; otherwise it keeps its old
  // value, so a caller should pass an empty string.
  if (start < text.size() && rest) *rest = String(text.substr(start));
  return lines;
}

String kq_getFirstLine(StringView text) {
  auto end = std::find_if(text.begin(), text.end(), isLineTerminator);
  return String(text.begin(), end);
}

std::vector<Range> kq_componentRangesSeparatedByString(StringView text, StringView separator) {
  std::vector<Range> ranges;
  size_t start = 0;
  // An empty separator would be found at the same place forever, so it yields the whole text as
  // one range.
  if (!separator.empty()) {
    for (size_t found = text.find(separator); found != StringView::npos;
         found = text.find(separator, start)) {
      ranges.push_back({static_cast<int64_t>(start), static_cast<int64_t>(found - start)});
      start = found + separator.size();
    }
  }
  // Added even when empty, so the result has one more range than there are separators: "a,b,"
  // gives {0,1}, {2,1}, {4,0}.
  ranges.push_back({static_cast<int64_t>(start), static_cast<int64_t>(text.size() - start)});
  return ranges;
}

String kq_boundedSubstringWithRange(StringView text, Range range) {
  if (range.location == NotFound) return {};
  int64_t size = static_cast<int64_t>(text.size());
  // A location outside the text falls back to the start, so {9, 2} on "abc" gives "ab". A location
  // equal to the size is kept and gives an empty string.
  int64_t location = range.location < 0 || range.location > size ? 0 : range.location;
  int64_t length = std::clamp<int64_t>(range.length, 0, size - location);
  return String(text.substr(static_cast<size_t>(location), static_cast<size_t>(length)));
}

String jsCharAt(StringView text, int64_t index) { return kq_boundedSubstringWithRange(text, {index, 1}); }

String jsSubStr(StringView text, int64_t index) {
  if (index < 0 || index > static_cast<int64_t>(text.size())) return {};
  return String(text.substr(static_cast<size_t>(index)));
}

String jsSubStr(StringView text, int64_t index, int64_t length) {
  return kq_boundedSubstringWithRange(text, {index, length});
}

bool kq_contains(StringView text, StringView find) {
  // Needed because a plain search finds the empty string everywhere.
  if (find.empty()) return false;
  return foldCase(text).find(foldCase(find)) != String::npos;
}

bool kq_isEqualToStringCaseInsensitive(StringView a, StringView b) {
  return foldCase(a) == foldCase(b);
}

bool jsIsNotEqualToString(StringView a, StringView b) { return a != b; }

bool kq_stringContainsAllValuesFromArray(StringView text, const std::vector<String>& values) {
  String folded = foldCase(text);
  return std::all_of(values.begin(), values.end(), [&](const String& value) {
    // An empty value counts as present, so the blank terms of an AND filter do not reject a text;
    // an empty list gives true.
    return value.empty() || folded.find(foldCase(value)) != String::npos;
  });
}

bool kq_stringContainsValueFromArray(StringView text, const std::vector<String>& values) {
  String folded = foldCase(text);
  return std::any_of(values.begin(), values.end(), [&](const String& value) {
    // Here an empty value must not count, or a doubled blank in an OR filter would match every
    // text.
    return !value.empty() && folded.find(foldCase(value)) != String::npos;
  });
}

bool kq_matchesANDFilter(StringView text, StringView filter) {
  if (filter.empty()) return true;
  return kq_stringContainsAllValuesFromArray(platform::lowercase(text), splitAtBlanks(platform::lowercase(filter)));
}

bool kq_matchesORFilter(StringView text, StringView filter) {
  if (filter.empty()) return true;
  return kq_stringContainsValueFromArray(platform::lowercase(text), splitAtBlanks(platform::lowercase(filter)));
}

Range kq_doubleClickAtIndex(StringView text, int64_t index) {
  int64_t size = static_cast<int64_t>(text.size());
  if (index < 0 || index >= size) return {std::clamp<int64_t>(index, 0, size), 0};
  const char16_t* units = text.data();
  int32_t length = static_cast<int32_t>(size);
  int32_t start = static_cast<int32_t>(index);
  // An index on the second half of a surrogate pair moves back to the first, so the whole
  // character is read.
  U16_SET_CP_START(units, 0, start);
  UChar32 c;
  int32_t end = start;
  U16_NEXT(units, end, length, c);
  // The character under the index picks the class that the range grows over: in "foo bar", index 1
  // gives {0,3} and index 3 gives {3,1}. Anything else, such as punctuation, is selected alone.
  bool (*inClass)(UChar32) = isAlphanumeric(c) ? isAlphanumeric : isSpaceOrTab(c) ? isSpaceOrTab : nullptr;
  if (!inClass) return {start, end - start};
  while (start > 0) {
    int32_t before = start;
    // Steps a copy, so `start` moves only once the character is known to belong to the class; the
    // forward loop does the same with `after`.
    U16_PREV(units, 0, before, c);
    if (!inClass(c)) break;
    start = before;
  }
  while (end < length) {
    int32_t after = end;
    U16_NEXT(units, after, length, c);
    if (!inClass(c)) break;
    end = after;
  }
  return {start, end - start};
}

Range kq_multiWordMatchAtRange(StringView text, Range range) {
  Range first = kq_doubleClickAtIndex(text, range.location);
  if (range.length <= 0) return first;
  // The end is exclusive, so the last selected unit is one before it. For {1,5} in "foo bar baz",
  // {0,3} and {4,3} join to {0,7}.
  return unionRange(first, kq_doubleClickAtIndex(text, range.end() - 1));
}

void kq_appendCharacter(String& text, char16_t unit) { text.push_back(unit); }

int64_t kq_replace(String& text, StringView find, StringView replacement) {
  if (find.empty()) return 0;
  size_t found = text.find(find.data(), 0, find.size());
  if (found == String::npos) return 0;
  String out;
  out.reserve(text.size());
  size_t start = 0;
  int64_t count = 0;
  // The search goes on in the original text behind each hit, so inserted text is not searched
  // again: "aa" to "a" turns "aaa" into "aa" with a count of 1.
  for (; found != String::npos; found = text.find(find.data(), start, find.size())) {
    out.append(text, start, found - start);
    out.append(replacement);
    start = found + find.size();
    ++count;
  }
  out.append(text, start);
  text = std::move(out);
  return count;
}

}  // namespace qv
