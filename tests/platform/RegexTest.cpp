#include "platform/Regex.h"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

Regex compiled(StringView pattern, RegexOptions options = {}) {
  auto made = Regex::make(pattern, options);
  if (!made) {
    ADD_FAILURE() << "did not compile: " << made.error().message;
    return Regex::make(u"").value();
  }
  return std::move(made).value();
}

std::vector<Range> wholeMatches(const Regex& regex, StringView text) {
  std::vector<Range> ranges;
  for (const RegexMatch& match : regex.matches(text, {0, int64_t(text.size())})) ranges.push_back(match.range());
  return ranges;
}

TEST(Regex, OptionsChangeWhatMatches) {
  struct Case {
    const char16_t* pattern;
    RegexOptions options;
    const char16_t* text;
    std::vector<Range> expected;
  };
  const Case cases[] = {
      {u"a", {}, u"aA", {{0, 1}}},
      {u"a", {.caseInsensitive = true}, u"aA", {{0, 1}, {1, 1}}},
      {u"a b # comment", {}, u"ab", {}},
      {u"a b # comment", {.allowCommentsAndWhitespace = true}, u"ab", {{0, 2}}},
      {u"a.b", {}, u"a\nb", {}},
      {u"a.b", {.dotMatchesLineSeparators = true}, u"a\nb", {{0, 3}}},
      {u"^a", {}, u"a\na", {{0, 1}}},
      {u"^a", {.anchorsMatchLines = true}, u"a\na", {{0, 1}, {2, 1}}},
      {u"a$", {.anchorsMatchLines = true}, u"a\na", {{0, 1}, {2, 1}}},
      // Default \b treats "." as a boundary inside "3.5"; the Unicode word rules keep "3.5" whole.
      {u"\\b\\w+\\b", {}, u"3.5", {{0, 1}, {2, 1}}},
      {u"\\b.+?\\b", {.useUnicodeWordBoundaries = true}, u"3.5", {{0, 3}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholeMatches(compiled(c.pattern, c.options), c.text), c.expected) << toUtf8(c.pattern);
  }
}

TEST(Regex, ReportsEveryGroupAndMarksGroupsThatTookNoPart) {
  Regex regex = compiled(u"(a)|(b)");
  EXPECT_EQ(regex.captureGroupCount(), 2);
  auto found = regex.matches(u"xab", {0, 3});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].groups, (std::vector<Range>{{1, 1}, {1, 1}, NotFoundRange}));
  EXPECT_EQ(found[1].groups, (std::vector<Range>{{2, 1}, NotFoundRange, {2, 1}}));
  EXPECT_EQ(found[0].group(7), NotFoundRange);
}

TEST(Regex, SearchesOnlyInsideTheRangeButReportsTextPositions) {
  Regex regex = compiled(u"^\\w+");
  // The range's start counts as the start of input; positions stay those of the whole text.
  auto first = regex.firstMatch(u"one two", {4, 3});
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->range(), (Range{4, 3}));
  EXPECT_FALSE(regex.firstMatch(u"one two", {4, 0}).has_value());
  EXPECT_EQ(compiled(u"o").matches(u"one two", {1, 5}).size(), 0u);
}

// A range may start between the halves of a pair; the search sees a lone trail surrogate there.
// (ICU 72 read before the text when such a start was a region of the whole text.)
TEST(Regex, SearchesARangeThatStartsInsideASurrogatePair) {
  const String text = u"a\U0001F610bc";
  RegexOptions dotAll;
  dotAll.dotMatchesLineSeparators = true;
  auto backtracking = Regex::make(u".*$\u0011", dotAll);
  ASSERT_TRUE(backtracking);
  EXPECT_TRUE(backtracking->matches(text, {2, 3}).empty());
  auto any = Regex::make(u".+", dotAll);
  ASSERT_TRUE(any);
  auto found = any->firstMatch(text, {2, 3});
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->range(), (Range{2, 3}));
}

TEST(Regex, ReportsInvalidPatternWithIcuMessage) {
  auto made = Regex::make(u"(");
  ASSERT_FALSE(made);
  EXPECT_NE(made.error().message.find("U_REGEX_MISMATCHED_PAREN"), std::string::npos);
  EXPECT_FALSE(Regex::make(u"[[:NoSuchProperty:]]"));
}

TEST(Regex, UnderstandsPropertySets) {
  EXPECT_EQ(wholeMatches(compiled(u"[:Lu:]+"), u"abCDe"), (std::vector<Range>{{2, 2}}));
  EXPECT_EQ(wholeMatches(compiled(u"[:Quotation_Mark:]"), u"\u201chi\u201d \"x\""),
            (std::vector<Range>{{0, 1}, {3, 1}, {5, 1}, {7, 1}}));
  EXPECT_EQ(wholeMatches(compiled(u"[[:Quotation_Mark:][:ClosePunctuation:]-\\]]"), u"a)b\u00bb"),
            (std::vector<Range>{{1, 1}, {3, 1}}));
}

TEST(Regex, CountsPositionsInUtf16UnitsAndSurvivesLoneSurrogates) {
  // U+1F600 takes two units; "." takes the whole pair.
  EXPECT_EQ(wholeMatches(compiled(u"."), u"\U0001F600x"), (std::vector<Range>{{0, 2}, {2, 1}}));
  const String broken{u'a', 0xD800, u'b', 0xDC00};
  EXPECT_EQ(wholeMatches(compiled(u"[a-z]"), broken), (std::vector<Range>{{0, 1}, {2, 1}}));
  EXPECT_EQ(wholeMatches(compiled(u"."), broken).size(), 4u);
}

TEST(Regex, EmptyMatchesAdvanceOneCharacter) {
  EXPECT_EQ(wholeMatches(compiled(u"x*"), u"ab"), (std::vector<Range>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(Regex, ForEachMatchStopsWhenAsked) {
  Regex regex = compiled(u"\\d");
  std::vector<Range> seen;
  MatchOutcome outcome = regex.forEachMatch(u"1a2b3", {0, 5}, [&](const RegexMatch& match) {
    seen.push_back(match.range());
    return seen.size() < 2;
  });
  EXPECT_EQ(outcome, MatchOutcome::Stopped);
  EXPECT_EQ(seen, (std::vector<Range>{{0, 1}, {2, 1}}));
  EXPECT_EQ(regex.forEachMatch(u"1", {0, 1}, [](const RegexMatch&) { return true; }), MatchOutcome::Finished);
}

TEST(Regex, CopiesSearchIndependently) {
  Regex original = compiled(u"b+", {.caseInsensitive = true});
  Regex copy = original;
  // Interleave: each keeps its own matcher state.
  std::vector<Range> fromCopy;
  original.forEachMatch(u"aBbab", {0, 5}, [&](const RegexMatch& match) {
    fromCopy = wholeMatches(copy, u"bxb");
    return match.range() == Range{1, 2};
  });
  EXPECT_EQ(fromCopy, (std::vector<Range>{{0, 1}, {2, 1}}));
  EXPECT_EQ(wholeMatches(original, u"aBbab"), (std::vector<Range>{{1, 2}, {4, 1}}));
  Regex moved = std::move(copy);
  EXPECT_EQ(moved.captureGroupCount(), 0);
  EXPECT_EQ(wholeMatches(moved, u"B"), (std::vector<Range>{{0, 1}}));
}

// Simple patterns are compiled by ICU only when a search needs it: the subset must be valid ICU
// syntax, and ICU's late search must give what our matcher gives.
TEST(Regex, CompilesSimplePatternsWithIcuWhenASearchNeedsIt) {
  const StringView text = u"a\U0001F600  b\t\t}c.d";
  for (const StringView pattern : {u"\\t", u" {2,}", u"\\x{2026}", u"\\u0041", u"\\x{000041}", u"\\}c\\.", u"\\'",
                                   u"\\#", u"b\\t{1,16777215}", u"[\\:\\]\\[!-/]", u"[\\x{00}-\\x{08}\\x{0B}]{1}?",
                                   u"[^\\n]+", u"^\\n+", u".$"}) {
    SCOPED_TRACE(testing::PrintToString(String(pattern)));
    const Regex ours = compiled(pattern);
    Regex icu = ours;  // a copy made before ICU compiled the pattern
    icu.setTimeLimit(std::chrono::milliseconds(10000));
    std::vector<Range> found;
    EXPECT_EQ(icu.forEachMatch(text, {0, int64_t(text.size())},
                               [&](const RegexMatch& match) {
                                 found.push_back(match.range());
                                 return true;
                               }),
              MatchOutcome::Finished)
        << icu.lastError();
    EXPECT_EQ(found, wholeMatches(ours, text));
    EXPECT_EQ(icu.captureGroupCount(), 0);
  }
  // Counts past ICU's limit fail as ICU says.
  EXPECT_EQ(Regex::make(u"b{16777216}").error().message, "U_REGEX_NUMBER_TOO_BIG at offset 11");
  // A range our matcher leaves to ICU ("." over a surrogate pair).
  EXPECT_EQ(wholeMatches(compiled(u"a."), u"a\U0001F600"), (std::vector<Range>{{0, 3}}));
}

TEST(Regex, TimeLimitTurnsRunawayPatternIntoError) {
  Regex regex = compiled(u"(a+)+$");
  regex.setTimeLimit(std::chrono::milliseconds(10));
  const String text = String(40, u'a') + u"b";
  EXPECT_EQ(regex.forEachMatch(text, {0, int64_t(text.size())}, [](const RegexMatch&) { return true; }),
            MatchOutcome::Failed);
  EXPECT_EQ(regex.lastError(), "U_REGEX_TIME_OUT");
  Regex copy = regex;  // the limit travels with copies
  EXPECT_TRUE(copy.matches(text, {0, int64_t(text.size())}).empty());
  EXPECT_EQ(copy.lastError(), "U_REGEX_TIME_OUT");
  EXPECT_EQ(wholeMatches(regex, u"aa").size(), 1u);
  EXPECT_EQ(regex.lastError(), "");
}

// ICU keeps a backtracking state for each character a loop takes; its default stack ends at runs of
// a few hundred thousand characters.
TEST(Regex, LoopsTakeRunsOfMillionsOfCharacters) {
  const int64_t run = 2'000'000;
  const struct {
    const char16_t* pattern;
    const char16_t* before;
    char16_t filler;
    const char16_t* after;
  } cases[] = {
      {u"(\\w+)", u"", u'a', u""},
      {u"(\\W*)(\\w\\S*)", u"", u'a', u""},
      {u"^\\s+|\\s+$", u"", u' ', u""},
      {u"([\\x{20}\\t]{1,})\\n", u"a", u' ', u"\n"},
      {u"(?i)<\\s*style.*?>(.|\n)*?</style>", u"<style>", u'x', u"\n</style>"},
  };
  for (const auto& row : cases) {
    const Regex regex = compiled(row.pattern);
    const String text = row.before + String(run, row.filler) + row.after;
    const auto first = regex.firstMatch(text, {0, static_cast<int64_t>(text.size())});
    EXPECT_TRUE(first && first->range().length >= run) << toUtf8(row.pattern) << " " << regex.lastError();
  }
}

TEST(Regex, EscapesLiteralsForPatternsAndTemplates) {
  String literal = u"a.b*c\\d$1 (x)[y]{2}^|?+#\t-/";
  for (char16_t control = 0; control < 0x20; ++control) literal += control;  // codes of one and two digits
  literal += u'\x7f';
  String pattern = Regex::escapedPattern(literal);
  for (RegexOptions options : {RegexOptions{}, RegexOptions{.allowCommentsAndWhitespace = true}}) {
    auto found = compiled(pattern, options).matches(u"zz" + literal, {0, int64_t(literal.size()) + 2});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].range(), (Range{2, int64_t(literal.size())}));
  }
  EXPECT_EQ(Regex::escapedTemplate(u"$1 \\ x"), u"\\$1 \\\\ x");
}

}  // namespace
}  // namespace qv::platform
