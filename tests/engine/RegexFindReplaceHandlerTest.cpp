#include "engine/RegexFindReplaceHandler.h"

#include <gtest/gtest.h>

#include "engine/RepeatingFindReplaceHandler.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

String replaceAll(RegexFindReplaceHandler&& handler, StringView text) {
  String result(text);
  handler.replaceAllText(result);
  return result;
}

String regexReplace(StringView text, StringView pattern, StringView replace, StringView letters = u"",
                    bool matchCase = true) {
  return replaceAll(RegexFindReplaceHandler(String(pattern), String(replace), matchCase, letters), text);
}

TEST(RegexFindReplaceHandler, ExpandsGroupsAndKeepsTheAttributesOfTheMatchStart) {
  const Attributes first{{AttributeName::Font, int64_t{1}}};
  const Attributes rest{{AttributeName::Color, int64_t{2}}};
  AttributedString text(u"k", first);
  text.append(u"ey=value", rest);
  text.append(u"!", {});

  RegexFindReplaceHandler(u"(\\w+)=(\\w+)", u"$2=$1", true, u"").replaceAll(text);

  EXPECT_EQ(text.string(), u"value=key!");
  Range run;
  EXPECT_EQ(text.attributes(0, &run), first);
  EXPECT_EQ(run, (Range{0, 9}));
  EXPECT_TRUE(text.attributes(9).empty());
}

TEST(RegexFindReplaceHandler, ExpandsGroupsOfAnyLengthInTemplateOrder) {
  // A group as long as a whole text is not copied into the expansion but goes straight into the
  // result: the pieces around it keep their order, their case and the match's attributes.
  const Attributes word{{AttributeName::Font, int64_t{1}}};
  const String letters(5000, u'a');
  AttributedString text(u"1 ");
  text.append(letters, word);
  text.append(u" 2", {});

  RegexFindReplaceHandler(u"(a+)", u"<$1|$U$1$E|$u$1>", true, u"").replaceAll(text);

  const String replacement = u"<" + letters + u"|" + String(letters.size(), u'A') + u"|A" + letters.substr(1) + u">";
  EXPECT_EQ(text.string(), u"1 " + replacement + u" 2");
  Range run;
  EXPECT_EQ(text.attributes(2, &run), word);
  EXPECT_EQ(run, (Range{2, static_cast<int64_t>(replacement.size())}));
}

TEST(RegexFindReplaceHandler, EveryMatchStartsItsTemplateInTheNormalCase) {
  // A case command left pending by one match never reaches the next one.
  EXPECT_EQ(regexReplace(u"1 2 3", u"\\d", u"x$Uy"), u"xY xY xY");
  EXPECT_EQ(regexReplace(u"ab cd", u"(\\w)(\\w)", u"$2$u"), u"b d");
}

TEST(RegexFindReplaceHandler, DropsEmptyMatches) {
  for (const char16_t* pattern : {u"^", u"x*"}) {
    RegexFindReplaceHandler handler(pattern, u"-", true, u"");
    EXPECT_FALSE(handler.calcAllMatchesInString(u"abc")) << toUtf8(pattern);
    EXPECT_EQ(regexReplace(u"abc", pattern, u"-"), u"abc");
  }
}

TEST(RegexFindReplaceHandler, ReadsOptionLettersAnywhere) {
  struct Case {
    const char16_t* letters;
    uint64_t bits;
  };
  for (const Case& c : {Case{u"mx", 20}, Case{u"xm", 20}, Case{u"m x", 20}, Case{u"M", 0}, Case{u"i", 0},
                        Case{u"s", 8}, Case{u"w", 32}, Case{u"--w-s-", 40}, Case{u"", 0}}) {
    EXPECT_EQ(RegexFindReplaceHandler::optionsFromLetters(c.letters), c.bits) << toUtf8(c.letters);
    EXPECT_EQ(RegexFindReplaceHandler(u"a", u"", true, c.letters).regexOptions(), c.bits);
  }
  // Case never comes from the letters, only from the flag.
  EXPECT_EQ(RegexFindReplaceHandler(u"a", u"", false, u"m").regexOptions(), 18u);
}

TEST(RegexFindReplaceHandler, AppliesTheOptions) {
  EXPECT_EQ(regexReplace(u"a\na", u"^a", u"b", u"m"), u"b\nb");
  EXPECT_EQ(regexReplace(u"a\na", u"^a", u"b"), u"b\na");
  EXPECT_EQ(regexReplace(u"a\nb", u"a.b", u"-", u"s"), u"-");
  EXPECT_EQ(regexReplace(u"a\nb", u"a.b", u"-"), u"a\nb");
  EXPECT_EQ(regexReplace(u"ab", u"a b # comment", u"-", u"x"), u"-");
  EXPECT_EQ(regexReplace(u"Aa", u"a", u"b", u"", true), u"Ab");
  EXPECT_EQ(regexReplace(u"Aa", u"a", u"b", u"", false), u"bb");
  EXPECT_EQ(replaceAll(RegexFindReplaceHandler(u"a", u"b", true, uint64_t{0}), u"Aa"), u"bb");
  EXPECT_EQ(replaceAll(RegexFindReplaceHandler(u"a", u"b", false, RegexFindReplaceHandler::CaseInsensitive),
                       u"Aa"),
            u"bb");
}

TEST(RegexFindReplaceHandler, AnInvalidPatternFindsNothing) {
  RegexFindReplaceHandler handler(u"(", u"x", true, u"");
  EXPECT_FALSE(handler.isValid());
  EXPECT_FALSE(handler.calcAllMatchesInString(u"(a("));
  EXPECT_EQ(replaceAll(std::move(handler), u"(a("), u"(a(");
  EXPECT_TRUE(RegexFindReplaceHandler(u"a+", u"", true, u"").isValid());
}

TEST(RegexFindReplaceHandler, AGroupThatTookNoPartIsEmpty) {
  EXPECT_EQ(regexReplace(u"a", u"(a)|(b)", u"[$2]"), u"[]");
  RegexFindReplaceHandler handler(u"(a)|(b)", u"", true, u"");
  ASSERT_TRUE(handler.calcAllMatchesInString(u"ab"));
  EXPECT_EQ(handler.rangeOfMatchedStringAtIndex(0, 1), (Range{0, 1}));
  EXPECT_EQ(handler.rangeOfMatchedStringAtIndex(0, 2), NotFoundRange);
  EXPECT_EQ(handler.rangeOfMatchedStringAtIndex(0, 3), NotFoundRange);
  EXPECT_EQ(handler.matchArrayForCapture(2), (std::vector<Range>{NotFoundRange, {1, 1}}));
  EXPECT_EQ(handler.allCapturesMatchArray().groupsPerMatch(), 3);
}

TEST(RegexFindReplaceHandler, ReadsLookAheadGroupsFromTheUnchangedText) {
  // Group 1 of the first match reaches into the second match, which is replaced first.
  EXPECT_EQ(regexReplace(u"abc", u"\\w(?=(\\w+))", u"<$1>"), u"<bc><c>c");
}

TEST(RegexFindReplaceHandler, RewritesEveryReplacementThroughTheHook) {
  RegexFindReplaceHandler handler(u"\\d+", u"<$0>", true, u"");
  handler.setAdjustReplacement([](String replacement) { return replacement + u"!"; });
  EXPECT_EQ(replaceAll(std::move(handler), u"a1b22"), u"a<1>!b<22>!");
}

TEST(RegexFindReplaceHandler, CompilesOnceAndKeepsThatPattern) {
  RegexFindReplaceHandler handler(u"a", u"", true, u"");
  ASSERT_TRUE(handler.calcAllMatchesInString(u"ab"));
  handler.setRegexFindString(u"b");
  ASSERT_TRUE(handler.calcAllMatchesInString(u"ab"));
  EXPECT_EQ(handler.matchArray(), (std::vector<Range>{{0, 1}}));
}

TEST(RegexFindReplaceHandler, ReplaceAllFollowsTheReplaceString) {
  RegexFindReplaceHandler handler(u"a", u"x", true, u"");
  handler.setReplaceString(u"y");
  String text = u"aa";
  handler.replaceAllText(text);
  EXPECT_EQ(text, u"yy");
  EXPECT_EQ(handler.regexReplaceString(), u"y");
  EXPECT_TRUE(handler.isRegex());
}

TEST(RegexFindReplaceHandler, ReplaceAllLeavesTheMatchesOfTheLastFindAll) {
  RegexFindReplaceHandler handler(u"(b)", u"x", true, u"");
  ASSERT_TRUE(handler.calcAllMatchesInString(u"ab"));
  String text = u"bbb";
  handler.replaceAllText(text);
  EXPECT_EQ(text, u"xxx");
  EXPECT_EQ(handler.matchArray(), (std::vector<Range>{{1, 1}}));
  EXPECT_EQ(handler.captureMax(), 1);  // the groups of the last match replaced
}

TEST(RegexFindReplaceHandler, ASearchThatFailsPartWayChangesNothing) {
  // "x" is replaced before the matcher runs away at the next start and is stopped.
  EXPECT_EQ(regexReplace(u"x ab", u"x|(?:)*?w|", u"y"), u"x ab");
}

// A text whose attributes change every two characters, among three sets.
AttributedString striped(StringView characters) {
  const Attributes sets[] = {{}, {{AttributeName::Font, int64_t{1}}}, {{AttributeName::Color, int64_t{2}}}};
  AttributedString text;
  for (size_t at = 0; at < characters.size(); at += 2) {
    text.append(characters.substr(at, 2), sets[at / 2 % 3]);
  }
  return text;
}

TEST(RegexFindReplaceHandler, ReplacementsThatShrinkOrGrowKeepTheTextAndItsAttributes) {
  // Patterns our own matcher serves, whose results are written over the text itself as long as
  // each replacement fits in its match; "a+" to "bb" shrinks, then grows part way through. Line
  // anchors look at the unit before a position, which a replacement must not have overwritten.
  struct Case {
    const char16_t* text;
    const char16_t* pattern;
    const char16_t* replacement;  // "$0" is the match
    bool lines = false;           // the anchors-match-lines option
  };
  const Case cases[] = {
      {u"a\tb\t\tc\t", u"\\t", u""},
      {u"\n\n\na\nb\n\n", u"\\n{2,}", u"\n"},
      {u"\n\na\n\n", u"^\\n+", u""},
      {u"aaa x aa y a aaaa a", u"a+", u"bb"},
      {u"aaa a", u"a+", u"<$0>"},
      {u"food moon", u"o", u"0"},
      {u"aab ab b", u"a*b", u"[$0]"},
      {u"xx\nx\n", u"^x", u"\n", true},
      {u" a\n  b\n   ", u"^ +", u"", true},
      {u"a  \nb \r\n ", u" +$", u"", true},
      {u"ab\nb\r\nab", u"b$", u"\r", true},
      {u"\U0001F600a\U0001F600\U0001F600", u"\\x{1F600}", u"--"},
      {u"\u2026\u2026a\u2026", u"\u2026", u"..."},
  };
  // Each case in runs of two attributes, and in one run, whose units alone are rewritten.
  for (const Case& c : cases) {
    for (const bool oneRun : {false, true}) {
      SCOPED_TRACE(testing::Message() << "case " << &c - cases << (oneRun ? " in one run" : ""));
      AttributedString text = oneRun ? AttributedString(c.text, {{AttributeName::Font, int64_t{1}}}) : striped(c.text);
      // The expected text: every match of the unchanged text replaced from the last to the first.
      AttributedString expected = text;
      const auto matches = platform::Regex::make(c.pattern, {.anchorsMatchLines = c.lines})
                               .value()
                               .matches(text.string(), {0, text.length()});
      for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        const Range range = match->range();
        String replacement = c.replacement;
        if (const size_t at = replacement.find(u"$0"); at != String::npos) {
          replacement.replace(at, 2, text.substring(range));
        }
        expected.replaceCharacters(range, replacement);
      }
      RegexFindReplaceHandler(c.pattern, c.replacement, true, c.lines ? u"m" : u"").replaceAll(text);
      EXPECT_EQ(text, expected);
    }
  }
}

TEST(RepeatingFindReplaceHandler, ReplacesRunsOfAtLeastTheCount) {
  RepeatingFindReplaceHandler dashes(u"-", u"\u2014", 3);
  EXPECT_EQ(dashes.regexFindString(), u"\\x{2d}{3,}");
  String text = u"a--b---c----d";
  dashes.replaceAllText(text);
  EXPECT_EQ(text, u"a--b\u2014c\u2014d");

  EXPECT_EQ(RepeatingFindReplaceHandler(u"\\s", u"", 2).regexFindString(), u"\\x{20}{2,}");
  EXPECT_EQ(replaceAll(RepeatingFindReplaceHandler(u" x", u"_", 2), u"a  b x"), u"a_b x");
  // Case-sensitive, whatever the flag of the base handler says.
  EXPECT_EQ(replaceAll(RepeatingFindReplaceHandler(u"a", u"_", 2), u"AAaa"), u"AA_");
}

TEST(RepeatingFindReplaceHandler, FindsNothingWithoutACharacterOrWithANegativeCount) {
  EXPECT_EQ(replaceAll(RepeatingFindReplaceHandler(u"", u"_", 2), u"aa"), u"aa");
  EXPECT_EQ(replaceAll(RepeatingFindReplaceHandler(u"a", u"_", -1), u"aa"), u"aa");
}

}  // namespace
}  // namespace qv
