/*
 * Exercises the regular expression helpers: replacing, extracting, splitting, and the yes-or-no
 * tests for case, paths and links. Positions and lengths are in UTF-16 units of the whole text. A
 * pattern that does not compile never throws here; each helper answers with its own neutral
 * result, such as the unchanged text, an empty list or -1, and some of them also log a line.
 */
#include "helpers/StringRegex.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace qv {
namespace {

using platform::Log;

TEST(StringRegex, ReplacesWithGroupTemplates) {
  EXPECT_EQ(kq_stringByRegexReplacing(u"John Smith", u"(\\w+) (\\w+)", u"$2, $1"), u"Smith, John");
  EXPECT_EQ(kq_stringByRegexReplacing(u"a1b22", u"\\d+", u"<$0>"), u"a<1>b<22>");
  // The template reads \$1$12. The escaped dollar gives a literal "$1"; then $12 is taken as group
  // 1 followed by the digit 2, which gives "a2". The unmatched b follows.
  EXPECT_EQ(kq_stringByRegexReplacing(u"ab", u"(a)", u"\\$1$12"), u"$1a2b");  // $12: only group 1 exists
  EXPECT_EQ(kq_stringByRegexReplacing(u"ab", u"(a)|(z)", u"[$2]"), u"[]b");   // group took no part
  EXPECT_EQ(kq_stringByRegexReplacing(u"ab", u"(", u"x"), u"ab");
  String text = u"x1y2z";
  // Works in place and returns the number of replacements, here the digits 1 and 2.
  EXPECT_EQ(kq_regexReplace(text, u"\\d", u"#"), 2);
  EXPECT_EQ(text, u"x#y#z");
  String padded = u" \n\t text here \r\n ";
  kq_trimWhitespace(padded);
  EXPECT_EQ(padded, u"text here");
}

TEST(StringRegex, ExtractsMatchesAndGroups) {
  // Only the first match is returned, the whole match first and then its groups; k2=v2 is not
  // looked at.
  EXPECT_EQ(kq_regexMatches(u"key=value; k2=v2", u"(\\w+)=(\\w+)"),
            (std::vector<String>{u"key=value", u"key", u"value"}));
  EXPECT_TRUE(kq_regexMatches(u"nothing", u"\\d").empty());
  EXPECT_EQ(kq_regexMatches(u"ABC", u"b", RegexOptions{.caseInsensitive = true}), (std::vector<String>{u"B"}));
  EXPECT_EQ(kq_regexAllMatches(u"a=1 b=2", u"(\\w)=(\\d)"),
            (std::vector<std::vector<String>>{{u"a=1", u"a", u"1"}, {u"b=2", u"b", u"2"}}));
  EXPECT_EQ(jsSearch(u"abc123", u"\\d"), 3);
  EXPECT_EQ(jsSearch(u"abc", u"\\d"), -1);
  // A bad pattern gives the same -1 as no match, so a caller cannot tell the two apart.
  EXPECT_EQ(jsSearch(u"abc", u"("), -1);
}

TEST(StringRegex, RangesOfAGroupInsideARange) {
  const String text = u"a1 b2 c3";
  // The last argument selects the group: 2 is the digit, found at 1, 4 and 7.
  EXPECT_EQ(kq_rangesOfComponentsMatchedByRegex(text, u"(\\w)(\\d)", 2),
            (std::vector<Range>{{1, 1}, {4, 1}, {7, 1}}));
  // The search covers indexes 2 to 5, which hold " b2 ". The result {3, 2} still counts from the
  // start of the text, not of the range.
  EXPECT_EQ(kq_rangesOfComponentsMatchedByRegex(text, u"(\\w)(\\d)", {}, Range{2, 4}, 0),
            (std::vector<Range>{{3, 2}}));
  EXPECT_TRUE(kq_rangesOfComponentsMatchedByRegex(text, u"(\\w)(\\d)", 3).empty());  // fewer groups
  // The match exists but its optional group took no part. It still gets an entry, so the list
  // keeps one range per match.
  EXPECT_EQ(kq_rangesOfComponentsMatchedByRegex(u"ab", u"a(x)?", 1), (std::vector<Range>{NotFoundRange}));
  // A range that starts beyond the text gives no matches instead of an error.
  EXPECT_TRUE(kq_rangesOfComponentsMatchedByRegex(text, u"\\w", {}, Range{50, 3}, 0).empty());
}

TEST(StringRegex, BadPatternsLogAndGiveNothing) {
  Log::Capture capture;
  EXPECT_TRUE(kq_regexMatches(u"abc", u"(").empty());
  EXPECT_TRUE(kq_regexAllMatches(u"abc", u"[").empty());
  EXPECT_TRUE(kq_rangesOfComponentsMatchedByRegex(u"abc", u"(", 0).empty());
  auto lines = capture.systemLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("kq_regexmatches failed: U_REGEX", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("kq_regexmatches failed: ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("kq_rangesOfComponentsMatchedByRegex:options:range:capture: error - ", 0), 0u);
}

TEST(StringRegex, SeparatesIntoPiecesAndMatches) {
  using Pieces = std::vector<String>;
  // Matches are kept between the pieces. Here the text ends with a match, and no empty piece
  // follows it; a match at the very start, as in "1a" below, does get an empty piece before it.
  EXPECT_EQ(kq_componentsSeparatedByRegularExpression(u"a1b2", u"\\d"), (Pieces{u"a", u"1", u"b", u"2"}));
  EXPECT_EQ(kq_componentsSeparatedByRegularExpression(u"a1b", u"\\d"), (Pieces{u"a", u"1", u"b"}));
  EXPECT_EQ(kq_componentsSeparatedByRegularExpression(u"1a", u"\\d"), (Pieces{u"", u"1", u"a"}));
  EXPECT_EQ(kq_componentsSeparatedByRegularExpression(u"abc", u"\\d"), (Pieces{u"abc"}));
  EXPECT_EQ(kq_componentsSeparatedByRegularExpression(u"abc", u"("), (Pieces{u"abc"}));
  // Empty text gives no pieces at all, not one empty piece.
  EXPECT_TRUE(kq_componentsSeparatedByRegularExpression(u"", u"\\d").empty());
}

TEST(StringRegex, AnchoredFirstMatchAndCaptureGroups) {
  EXPECT_EQ(firstMatch(u"abc123", u"[a-z]+"), u"abc");
  EXPECT_FALSE(firstMatch(u"123abc", u"[a-z]+"));  // anchored at the start
  EXPECT_EQ(captureGroups(u"x: 42", u"(\\d+)", 1, false), u"42");
  // The last argument asks for a match at the start of the text. "x: 42" begins with x, so the
  // same pattern that found 42 above now finds nothing.
  EXPECT_FALSE(captureGroups(u"x: 42", u"(\\d+)", 1, true));
  EXPECT_FALSE(captureGroups(u"42", u"(\\d+)", 2, false));
  // An optional group that took no part gives no value, which keeps it apart from a group that
  // matched an empty string.
  EXPECT_FALSE(captureGroups(u"a", u"a(b)?", 1, false));
  EXPECT_FALSE(firstMatch(u"abc", u"("));
}

TEST(StringRegex, CasePathAndLinkTests) {
  struct Case {
    String text;
    bool mixed, upper, lower, path;
  };
  // Mixed case needs a lowercase start and a capital later on, so "IPhone" fits none of the three.
  // Digits and blanks do not count against a case, but "123" has no letter and is neither upper
  // nor lower. A path has to start with / or ~, and that test is independent of case: "/usr" is
  // both a path and lowercase.
  const Case cases[] = {
      {u"iPhone", true, false, false, false},
      {u"IPhone", false, false, false, false},
      {u"i", false, false, true, false},
      {u"ÉTÉ 2", false, true, false, false},
      {u"été", false, false, true, false},
      {u"123", false, false, false, false},
      {u"~/Documents", false, false, false, true},
      {u"/usr", false, false, true, true},
      {u"a/b", false, false, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kq_isMixedCase(c.text), c.mixed) << toUtf8(c.text);
    EXPECT_EQ(kq_isOnlyUppercase(c.text), c.upper) << toUtf8(c.text);
    EXPECT_EQ(kq_isOnlyLowercase(c.text), c.lower) << toUtf8(c.text);
    EXPECT_EQ(kq_isPath(c.text), c.path) << toUtf8(c.text);
  }
  EXPECT_TRUE(kq_isLink(u"see https://example.org/x?y=1"));
  EXPECT_TRUE(kq_isLink(u"www.example.com"));
  EXPECT_TRUE(kq_isLink(u"mail me@example.co.uk"));
  // A dot between letters is not enough; the accepted texts have a scheme, a www prefix or an @.
  EXPECT_FALSE(kq_isLink(u"no link here, just a.b"));
}

}  // namespace
}  // namespace qv
