#include "engine/FindReplaceHandler.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"

namespace qv {
namespace {

String replaceAll(StringView text, StringView find, StringView replace, int64_t granularity,
                  bool ignoreCase = false) {
  FindReplaceHandler handler{String(find), String(replace), ignoreCase, granularity};
  String result(text);
  handler.replaceAllText(result);
  return result;
}

std::vector<Range> findAll(StringView text, StringView find, int64_t granularity, bool ignoreCase = false) {
  FindReplaceHandler handler{String(find), u"", ignoreCase, granularity};
  handler.calcAllMatchesInString(text);
  return handler.matchArray();
}

struct GranularityCase {
  const char16_t* text;
  const char16_t* find;
  int64_t granularity;
  const char16_t* replaced;
};

void PrintTo(const GranularityCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.find) << " in " << testing::PrintToString(c.text) << " at granularity " << c.granularity;
}

class LiteralReplaceAll : public testing::TestWithParam<GranularityCase> {};

TEST_P(LiteralReplaceAll, RespectsWordBoundaries) {
  const GranularityCase& c = GetParam();
  EXPECT_EQ(replaceAll(c.text, c.find, u"dog", c.granularity), String(c.replaced));
}

INSTANTIATE_TEST_SUITE_P(
    Granularities, LiteralReplaceAll,
    testing::Values(
        GranularityCase{u"cat concat cat.", u"cat", Granularity::Contains, u"dog condog dog."},
        // "concat" contains "cat" but is not the word "cat".
        GranularityCase{u"cat concat cat.", u"cat", Granularity::MatchesWord, u"dog concat dog."},
        GranularityCase{u"cats scat", u"cat", Granularity::BeginsWith, u"dogs scat"},
        GranularityCase{u"cats scat", u"cat", Granularity::EndsWith, u"cats sdog"},
        GranularityCase{u"new york city", u"york city", Granularity::MultiWord, u"new dog"},
        // The union of the words is "new yorker", longer than the occurrence.
        GranularityCase{u"new yorker", u"new york", Granularity::MultiWord, u"new yorker"},
        GranularityCase{u"cat", u"cat", 7, u"cat"},
        GranularityCase{u"cat", u"cat", -1, u"cat"}));

TEST(FindReplaceHandler, ReplacesFromTheEndSoTheRightmostOverlapWins) {
  EXPECT_EQ(replaceAll(u"aaa", u"aa", u"X", Granularity::Contains), u"aX");
  EXPECT_EQ(findAll(u"aaa", u"aa", Granularity::Contains), (std::vector<Range>{{0, 2}}));
  EXPECT_EQ(replaceAll(u"AaA", u"aa", u"X", Granularity::Contains, true), u"AX");
  EXPECT_EQ(replaceAll(u"ababab", u"abab", u"X", Granularity::Contains), u"abX");
  EXPECT_EQ(replaceAll(u"abababa cat", u"aba", u"X", Granularity::EndsWith), u"ababX cat");
}

TEST(FindReplaceHandler, HonoursTheCaseFlag) {
  EXPECT_EQ(replaceAll(u"Cat cat", u"cat", u"dog", Granularity::Contains, true), u"dog dog");
  EXPECT_EQ(replaceAll(u"Cat cat", u"cat", u"dog", Granularity::Contains, false), u"Cat dog");
  EXPECT_EQ(findAll(u"Cat cat", u"cat", Granularity::Contains, true).size(), 2u);
}

TEST(FindReplaceHandler, InsertsTheReplacementAfterLiteralEscapesOnly) {
  EXPECT_EQ(replaceAll(u"a b", u" ", u"$1", Granularity::Contains), u"a$1b");
  EXPECT_EQ(replaceAll(u"a\tb\tc", u"\\t", u"\\n", Granularity::Contains), u"a\nb\nc");
  EXPECT_EQ(findAll(u"a\tb", u"\\t", Granularity::Contains), (std::vector<Range>{{1, 1}}));
}

TEST(FindReplaceHandler, ReplaceAllIsCanonicalButFindAllComparesUnits) {
  const String decomposed = u"caf" + String(u"e\u0301") + u"!";
  EXPECT_EQ(replaceAll(decomposed, u"\u00e9", u"E", Granularity::Contains), u"cafE!");
  FindReplaceHandler handler{u"\u00e9", u"", false, Granularity::Contains};
  EXPECT_FALSE(handler.calcAllMatchesInString(decomposed));
  EXPECT_EQ(handler.matchCount(), 0);
}

TEST(FindReplaceHandler, GrowingReplacementsKeepTheTextAfterEveryOccurrence) {
  // A composed occurrence is shorter than its decomposed find string: the replacement grows.
  EXPECT_EQ(replaceAll(u"caf\u00e9!", u"e\u0301", u"xy", Granularity::Contains), u"cafxy!");
  // Growing replacements in a text without spare room and in one with it.
  for (const size_t room : {size_t{0}, size_t{100}}) {
    String text;
    text.reserve(9 + room);
    text = u"a\tb\t\tc\n";
    FindReplaceHandler{u"\\t", u"    ", false, Granularity::Contains}.replaceAllText(text);
    EXPECT_EQ(text, u"a    b        c\n");
  }
  EXPECT_EQ(replaceAll(u"xaax", u"aa", u"bbb", Granularity::Contains), u"xbbbx");
  // A one-unit find string: a unit that a mark makes part of a wider character is no occurrence.
  EXPECT_EQ(replaceAll(u"\na\n\u0301b\n", u"\\n", u"\n\n", Granularity::Contains), u"\n\na\n\u0301b\n\n");
  EXPECT_EQ(replaceAll(u"a\n\u0301", u"\\n", u"\n\n", Granularity::Contains), u"a\n\u0301");
  EXPECT_EQ(replaceAll(u"none", u"z", u"zzz", Granularity::Contains), u"none");
}

struct ReplaceCase {
  const char16_t* text;
  const char16_t* find;
  const char16_t* replace;
  bool ignoreCase;
  const char16_t* replaced;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.find) << " -> " << testing::PrintToString(c.replace) << " in "
       << testing::PrintToString(c.text) << (c.ignoreCase ? " ignoring case" : "");
}

class SameLengthReplaceAll : public testing::TestWithParam<ReplaceCase> {};

// Replacements as long as their find string are written where the occurrences lie.
TEST_P(SameLengthReplaceAll, MatchesTheRebuiltText) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(replaceAll(c.text, c.find, c.replace, Granularity::Contains, c.ignoreCase), String(c.replaced));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameLengthReplaceAll,
    testing::Values(
        ReplaceCase{u"\nab\n\n", u"\\n", u" ", false, u" ab  "},
        // A mark after the break makes one character of the two: no occurrence.
        ReplaceCase{u"a\n\u0301b\n", u"\\n", u" ", false, u"a\n\u0301b "},
        ReplaceCase{u"aaa", u"aa", u"bb", false, u"abb"},
        ReplaceCase{u"\U0001F600x\U0001F600", u"\U0001F600", u"yz", false, u"yzxyz"},
        // Occurrences of another length than the find string.
        ReplaceCase{u"a\u00dfb", u"ss", u"xx", true, u"axxb"},
        ReplaceCase{u"cafe\u0301!", u"\u00e9", u"E", false, u"cafE!"},
        ReplaceCase{u"Cat cAT", u"cat", u"dog", true, u"dog dog"}));

class OneRunReplaceAll : public testing::TestWithParam<ReplaceCase> {};

// In a text of one attribute run only the units are rewritten; the result keeps that run.
TEST_P(OneRunReplaceAll, KeepsTheTextsOneRun) {
  const ReplaceCase& c = GetParam();
  const Attributes bold{{AttributeName::Font, int64_t{1}}};
  AttributedString text(c.text, bold);
  FindReplaceHandler{c.find, c.replace, c.ignoreCase, Granularity::Contains}.replaceAll(text);
  EXPECT_EQ(text, AttributedString(c.replaced, bold));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneRunReplaceAll,
    testing::Values(
        // Occurrences at both ends and next to each other.
        ReplaceCase{u"\na\n\n", u"\\n", u"\n\n", false, u"\n\na\n\n\n\n"},
        ReplaceCase{u"\ta\t\t", u"\\t", u"", false, u"a"},
        ReplaceCase{u"\t\t", u"\\t", u"", false, u""},
        ReplaceCase{u"", u"a", u"bb", false, u""},
        // A mark after the unit makes it part of a wider character.
        ReplaceCase{u"a\n\u0301\n", u"\\n", u"\n\n", false, u"a\n\u0301\n\n"},
        ReplaceCase{u"\u2026x\u0301\u2026", u"\u2026", u"...", false, u"...x\u0301..."},
        ReplaceCase{u"\U0001F600x\U0001F600", u"\U0001F600", u"<\U0001F600>", false,
                    u"<\U0001F600>x<\U0001F600>"},
        // Occurrences shorter than the find string: equal replacements grow the text too.
        ReplaceCase{u"a\u00dfb\u00df", u"ss", u"xy", true, u"axybxy"},
        ReplaceCase{u"caf\u00e9!", u"e\u0301", u"xyz", false, u"cafxyz!"}));

TEST(FindReplaceHandler, SameLengthReplacementsAcrossRunsTakeTheFirstCharactersAttributes) {
  const Attributes bold{{AttributeName::Font, int64_t{1}}};
  AttributedString text(u"a");
  text.append(u"b", bold);
  text.append(u"cd", {});

  FindReplaceHandler{u"bc", u"XY", false, Granularity::Contains}.replaceAll(text);

  EXPECT_EQ(text.string(), u"aXYd");
  Range run;
  EXPECT_EQ(text.attributes(1, &run), bold);
  EXPECT_EQ(run, (Range{1, 2}));
  EXPECT_TRUE(text.attributes(3).empty());
}

TEST(FindReplaceHandler, WordTestsSeeTheTextAfterLaterReplacements) {
  // The second "cat" ends its word "catcat" and is replaced first; the blank it brings makes the
  // first "cat" a word that ends where it ends.
  EXPECT_EQ(replaceAll(u"catcat", u"cat", u" x", Granularity::EndsWith), u" x x");
  EXPECT_EQ(findAll(u"catcat", u"cat", Granularity::EndsWith), (std::vector<Range>{{3, 3}}));
}

TEST(FindReplaceHandler, ReplaceAllAndFindAllUseTheirOwnWords) {
  // The editor's word is "don't"; kq_doubleClickAtIndex stops at the apostrophe.
  EXPECT_EQ(replaceAll(u"don't", u"don", u"won", Granularity::MatchesWord), u"don't");
  EXPECT_EQ(findAll(u"don't", u"don", Granularity::MatchesWord), (std::vector<Range>{{0, 3}}));
}

TEST(FindReplaceHandler, FindsWordsInLongTexts) {
  // Words far from the ends of a long text, and one longer than the window a word test starts with.
  const String filler(5000, u'x');
  const String longWord(300, u'c');
  const String text = filler + u" cat " + longWord + u"cat " + filler;
  EXPECT_EQ(replaceAll(text, u"cat", u"dog", Granularity::MatchesWord),
            filler + u" dog " + longWord + u"cat " + filler);
  EXPECT_EQ(replaceAll(text, u"cat", u"dog", Granularity::EndsWith),
            filler + u" dog " + longWord + u"dog " + filler);
}

TEST(FindReplaceHandler, TestsWordsThatRunFarPastTheOccurrence) {
  // Only the side of the word the test compares matters, however long the other side runs.
  const String run(300, u'x');
  struct Case {
    String text;
    int64_t granularity;
    size_t accepted;  // by both replace-all and find-all
  };
  const Case cases[] = {
      {run + u"cat " + run, Granularity::EndsWith, 1},     {run + u"cat " + run, Granularity::BeginsWith, 0},
      {run + u" cat" + run, Granularity::BeginsWith, 1},   {run + u" cat" + run, Granularity::EndsWith, 0},
      {run + u" cat " + run, Granularity::MatchesWord, 1}, {run + u"cat" + run, Granularity::MatchesWord, 0},
      {run + u" cat " + run, Granularity::MultiWord, 1},   {u"cat" + run, Granularity::MultiWord, 0},
  };
  for (const Case& c : cases) {
    const String replaced = replaceAll(c.text, u"cat", u"CAT", c.granularity);
    EXPECT_EQ(replaced.find(u"CAT") != String::npos, c.accepted == 1) << c.granularity;
    EXPECT_EQ(findAll(c.text, u"cat", c.granularity).size(), c.accepted) << c.granularity;
  }
}

TEST(FindReplaceHandler, AnEmptyFindStringTakesTheWholeText) {
  EXPECT_EQ(replaceAll(u"abc", u"", u"X", Granularity::Contains), u"X");
  EXPECT_EQ(replaceAll(u"abc", u"", u"X", Granularity::MatchesWord), u"X");
  EXPECT_EQ(replaceAll(u"ab c", u"", u"X", Granularity::MatchesWord), u"ab c");
  EXPECT_EQ(replaceAll(u"", u"", u"X", Granularity::Contains), u"X");
  EXPECT_EQ(replaceAll(u"", u"", u"X", Granularity::BeginsWith), u"");
  EXPECT_EQ(findAll(u"abc", u"", Granularity::Contains), std::vector<Range>{});
  EXPECT_EQ(findAll(u"", u"a", Granularity::Contains), std::vector<Range>{});
}

TEST(FindReplaceHandler, TheReplacementTakesTheAttributesOfTheFirstReplacedCharacter) {
  const Attributes bold{{AttributeName::Font, int64_t{1}}};
  const Attributes red{{AttributeName::Color, int64_t{2}}};
  AttributedString text(u"a");
  text.append(u"b", bold);
  text.append(u"cd", red);
  text.append(u"bc", {});

  FindReplaceHandler{u"bc", u"XYZ", false, Granularity::Contains}.replaceAll(text);

  EXPECT_EQ(text.string(), u"aXYZdXYZ");
  Range run;
  EXPECT_EQ(text.attributes(1, &run), bold);
  EXPECT_EQ(run, (Range{1, 3}));
  EXPECT_EQ(text.attributes(4, &run), red);
  EXPECT_EQ(run, (Range{4, 1}));
  EXPECT_TRUE(text.attributes(5).empty());

  AttributedString empty;
  FindReplaceHandler{u"", u"new", false, Granularity::Contains}.replaceAll(empty);
  EXPECT_EQ(empty.string(), u"new");
  EXPECT_TRUE(empty.attributes(0).empty());
}

TEST(FindReplaceHandler, OneUnitFindsGiveTheSameTextInOneRunAndInMany) {
  // One run takes the pass over units alone; runs take the rebuild. Both equal replacing every
  // occurrence from the last to the first.
  const Attributes bold{{AttributeName::Font, int64_t{1}}};
  struct Case {
    const char16_t* text;
    const char16_t* replacement;
  };
  for (const Case& c : {Case{u"\na\n\u0301b\n\n", u"\n\n"}, Case{u"\na\n\u0301b\n\n", u""},
                        Case{u"\na\n\u0301b\n\n", u"-"}}) {
    for (const bool striped : {false, true}) {
      AttributedString text(c.text, bold);
      if (striped) text.setAttributes({}, {1, 3});
      AttributedString expected = text;
      for (const int64_t at : {6, 5, 0}) expected.replaceCharacters({at, 1}, c.replacement);
      FindReplaceHandler{u"\\n", c.replacement, false, Granularity::Contains}.replaceAll(text);
      EXPECT_EQ(text, expected) << striped << " " << testing::PrintToString(String(c.replacement));
    }
  }
}

TEST(FindReplaceHandler, AnswersNotFoundForMatchesAndGroupsThatDoNotExist) {
  FindReplaceHandler handler{u"b", u"", false, Granularity::Contains};
  ASSERT_TRUE(handler.calcAllMatchesInString(u"abcb"));
  EXPECT_EQ(handler.matchCount(), 2);
  EXPECT_EQ(handler.rangeOfMatchedStringAtIndex(1), (Range{3, 1}));
  EXPECT_EQ(handler.rangeOfMatchedStringAtIndex(-1), NotFoundRange);
  EXPECT_EQ(handler.rangeOfMatchedStringAtIndex(2), NotFoundRange);
  EXPECT_EQ(handler.rangeOfMatchedStringAtIndex(0, 1), NotFoundRange);
  EXPECT_TRUE(handler.matchArrayForCapture(1).empty());
}

TEST(FindReplaceHandler, ReplaceAllLeavesTheMatchesOfTheLastFindAll) {
  FindReplaceHandler handler{u"b", u"x", false, Granularity::Contains};
  handler.calcAllMatchesInString(u"ab");
  String text = u"bbb";
  handler.replaceAllText(text);
  EXPECT_EQ(text, u"xxx");
  EXPECT_EQ(handler.matchArray(), (std::vector<Range>{{1, 1}}));
}

TEST(FindReplaceHandler, StartsWithItsDefaults) {
  FindReplaceHandler handler;
  EXPECT_TRUE(handler.ignoreCase());
  EXPECT_EQ(handler.granularity(), 0);
  EXPECT_EQ(handler.captureGroup(), 0);
  EXPECT_FALSE(handler.isRegex());
  EXPECT_TRUE(handler.isValid());
}

}  // namespace
}  // namespace qv
