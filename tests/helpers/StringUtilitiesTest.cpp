/*
 * Checks the plain string helpers, which work without patterns: building and replacing,
 * shortening, splitting, bounded substrings, containment, filters and word selection. Most tests
 * concentrate on the borders, where each helper has its own rule for empty text, an empty search
 * string or an index outside the text. Indexes and lengths count UTF-16 units, so a supplementary
 * character takes two.
 */
#include "helpers/StringUtilities.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(StringUtilities, BuildsAndReplaces) {
  EXPECT_EQ(kq_stringByRepeating(u"ab", 3), u"ababab");
  EXPECT_EQ(kq_stringByRepeating(u"ab", 0), u"");
  EXPECT_EQ(kq_stringByRepeating(u"ab", -2), u"");
  EXPECT_EQ(kq_stringByReplacing(u"a.b.c", u".", u"--"), u"a--b--c");
  EXPECT_EQ(kq_stringByReplacing(u"aaa", u"aa", u"b"), u"ba");  // non-overlapping, left to right
  EXPECT_EQ(kq_stringByReplacing(u"abc", u"", u"x"), u"abc");   // an empty find finds nothing
  // The pairs are applied one after another to the running result: a to b gives "bbc", then b to c
  // gives "ccc". The third search string has no partner and is left out.
  EXPECT_EQ(kq_stringByReplacingValuesInArray(u"abc", {u"a", u"b", u"c"}, {u"b", u"c"}), u"ccc");
  EXPECT_EQ(kq_stringByDeletingSuffix(u"file.txt", u".txt"), u"file");
  EXPECT_EQ(kq_stringByDeletingSuffix(u"file.txt", u".rtf"), u"file.txt");
  // A single quote cannot be escaped inside single quotes in a shell, so the quoting is closed, an
  // escaped quote added and the quoting opened again.
  EXPECT_EQ(kq_stringWithShellCharactersQuoted(u"it's"), u"'it'\\''s'");
  // The tab and the no-break space count as spaces, but the newline does not: trimming from the
  // right stops there and leaves it in place.
  EXPECT_EQ(kq_stringByTrimmingSpaces(u" \t\u00A0a b\n "), u"a b\n");
}

TEST(StringUtilities, CountsReplacementsInPlace) {
  String text = u"x-x-x";
  EXPECT_EQ(kq_replace(text, u"x", u"yy"), 3);
  EXPECT_EQ(text, u"yy-yy-yy");
  // An empty search string counts as not found; it must not match between all characters.
  EXPECT_EQ(kq_replace(text, u"", u"z"), 0);
  EXPECT_EQ(kq_replace(text, u"q", u"z"), 0);
  EXPECT_EQ(text, u"yy-yy-yy");
}

TEST(StringUtilities, TruncatesAroundAnEllipsis) {
  const String twenty = u"abcdefghijklmnopqrst";
  EXPECT_EQ(kq_stringByTruncatingToLength(twenty, 10), u"abc...rst");
  // Lengths 10 and 11 both keep three characters on each side, nine in total. The length is an
  // upper limit, not a size that is always filled.
  EXPECT_EQ(kq_stringByTruncatingToLength(twenty, 11), u"abc...rst");
  EXPECT_EQ(kq_stringByTruncatingToLength(twenty, 20), twenty);
  EXPECT_EQ(kq_stringByTruncatingToLength(twenty, 3), u"abc");  // no room for the ellipsis
  EXPECT_EQ(kq_stringByTruncatingToLength(twenty, -1), u"");
}

TEST(StringUtilities, SplitsLinesAndHandsBackTheUnterminatedRest) {
  String rest = u"untouched";
  // Four kinds of line end are used: \n, \r\n, U+2029 and a lone \r. The pair \r\n counts once, or
  // an empty line would appear after b. The final "e" has no line end and goes to rest.
  EXPECT_EQ(kq_linesFromString(u"a\nb\r\nc\u2029d\re", &rest),
            (std::vector<String>{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(rest, u"e");
  rest = u"untouched";
  EXPECT_EQ(kq_linesFromString(u"a\nb\nc\n", &rest), (std::vector<String>{u"a", u"b", u"c"}));
  // When the text ends with a line end, rest is not written, not even cleared. A caller that
  // reuses the variable has to reset it first.
  EXPECT_EQ(rest, u"untouched");
  EXPECT_TRUE(kq_linesFromString(u"", &rest).empty());
  EXPECT_EQ(kq_getFirstLine(u"one\r\ntwo"), u"one");
  EXPECT_EQ(kq_getFirstLine(u"only"), u"only");
}

TEST(StringUtilities, ComponentRangesIncludeEmptyPieces) {
  // The second comma follows the first directly, so the piece between them is empty and lies at
  // index 2. There is one range more than there are separators, even for empty text.
  EXPECT_EQ(kq_componentRangesSeparatedByString(u"a,,b", u","),
            (std::vector<Range>{{0, 1}, {2, 0}, {3, 1}}));
  EXPECT_EQ(kq_componentRangesSeparatedByString(u"a,", u","), (std::vector<Range>{{0, 1}, {2, 0}}));
  EXPECT_EQ(kq_componentRangesSeparatedByString(u"", u","), (std::vector<Range>{{0, 0}}));
  EXPECT_EQ(kq_componentRangesSeparatedByString(u"abc", u""), (std::vector<Range>{{0, 3}}));
}

TEST(StringUtilities, BoundedSubstringsClipToTheText) {
  struct Case {
    Range range;
    String expected;
  };
  const Case cases[] = {
      {{1, 1}, u"b"},      {{10, 2}, u"ab"},  // beyond the end: taken from 0
      {{NotFound, 1}, u""}, {{1, 99}, u"bc"}, {{-4, 2}, u"ab"}, {{2, -1}, u""},
      {{1, INT64_MAX}, u"bc"},
  };
  // A negative start moves to 0 with the length kept, so {-4, 2} gives "ab". With INT64_MAX the
  // sum of start and length would overflow, so the length has to be compared with what remains
  // after the start.
  for (const auto& c : cases) EXPECT_EQ(kq_boundedSubstringWithRange(u"abc", c.range), c.expected);
  EXPECT_EQ(jsCharAt(u"abc", 2), u"c");
  EXPECT_EQ(jsSubStr(u"abc", 1), u"bc");
  EXPECT_EQ(jsSubStr(u"abc", 3), u"");
  // Unlike the bounded substring above, which starts again from 0, a start beyond the end gives
  // empty text here.
  EXPECT_EQ(jsSubStr(u"abc", 9), u"");
  EXPECT_EQ(jsSubStr(u"abcd", 1, 2), u"bc");
}

TEST(StringUtilities, ContainmentIgnoresCase) {
  EXPECT_TRUE(kq_contains(u"Hello WORLD", u"world"));
  // Full case folding turns ß into ss, so texts of different lengths can match.
  EXPECT_TRUE(kq_contains(u"STRASSE", u"straße"));
  EXPECT_FALSE(kq_contains(u"Hello", u""));
  EXPECT_TRUE(kq_isEqualToStringCaseInsensitive(u"ÉTÉ", u"été"));
  EXPECT_TRUE(jsIsNotEqualToString(u"a", u"A"));
  // The empty value is passed over here, although kq_contains reports an empty text as not found.
  EXPECT_TRUE(kq_stringContainsAllValuesFromArray(u"Red Fox", {u"red", u"", u"FOX"}));
  EXPECT_TRUE(kq_stringContainsAllValuesFromArray(u"Red Fox", {}));
  EXPECT_FALSE(kq_stringContainsValueFromArray(u"Red Fox", {}));
  // With the empty value passed over nothing is left to find, so the result is the same as for an
  // empty list.
  EXPECT_FALSE(kq_stringContainsValueFromArray(u"Red Fox", {u""}));
}

TEST(StringUtilities, FiltersByBlankSeparatedTerms) {
  EXPECT_TRUE(kq_matchesANDFilter(u"The Red Fox", u"red fox"));
  EXPECT_FALSE(kq_matchesANDFilter(u"The Red Fox", u"red cat"));
  EXPECT_TRUE(kq_matchesORFilter(u"The Red Fox", u"red cat"));
  EXPECT_TRUE(kq_matchesANDFilter(u"x", u""));
  EXPECT_TRUE(kq_matchesORFilter(u"x", u""));
  EXPECT_TRUE(kq_matchesANDFilter(u"x", u"  "));
  // A filter of blanks is not empty but holds no terms. The AND form then has nothing that fails
  // and accepts; the OR form has nothing that matches and rejects. A truly empty filter is
  // accepted by both.
  EXPECT_FALSE(kq_matchesORFilter(u"x", u"  "));
}

TEST(StringUtilities, WordRangesAreRunsOfOneClass) {
  struct Case {
    String text;
    int64_t index;
    Range expected;
  };
  // The index picks a character, and the range grows both ways over neighbours of the same class.
  // Two blanks form one run, {1, 2}, while an underscore does not join the letters beside it. In
  // the supplementary case the letter takes indexes 1 and 2, so index 3 is the b and the word has
  // length 4.
  const Case cases[] = {
      {u"foo bar", 1, {0, 3}},
      {u"foo bar", 3, {3, 1}},
      {u"a,b", 1, {1, 1}},
      {u"x  y", 1, {1, 2}},
      {u"d\u00e9j\u00e0 42", 2, {0, 4}},
      {u"a_b", 1, {1, 1}},
      {u"a\U0001D400b c", 3, {0, 4}},  // a supplementary letter is one character of the word
      {u"abc", 3, {3, 0}},               // past the end: empty, never an abort
      {u"abc", 99, {3, 0}},
      {u"", 0, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kq_doubleClickAtIndex(c.text, c.index), c.expected) << toUtf8(c.text) << " @" << c.index;
  }
  // The range {0, 5} ends inside "bar", so it grows to both whole words and the blank between
  // them.
  EXPECT_EQ(kq_multiWordMatchAtRange(u"foo bar", {0, 5}), (Range{0, 7}));
  // An empty range acts as a caret: index 5 lies in "bar", which is selected whole.
  EXPECT_EQ(kq_multiWordMatchAtRange(u"foo bar", {5, 0}), (Range{4, 3}));
}

}  // namespace
}  // namespace qv
