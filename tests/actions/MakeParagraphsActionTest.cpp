#include "actions/MakeParagraphsAction.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/RegexAction.h"
#include "platform/AttributeValue.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

String makeParagraphs(const char16_t* input) {
  AttributedString text{String(input)};
  MakeParagraphsAction::action()->performAction(text);
  return text.string();
}

TEST(MakeParagraphsAction, JoinsWrappedLinesAndKeepsBlankListAndRuleLinesApart) {
  const std::vector<std::pair<const char16_t*, const char16_t*>> cases = {
      {u"one\ntwo\n\nthree", u"one two\n\nthree"},
      {u"one\ntwo\n", u"one two\n"},
      {u"a\n\n\n\nb", u"a\n\n\n\nb"},
      // Numbered and bulleted lines keep the break in front of them; continuations join them.
      {u"intro\n1. first\ncontinued\n2) second", u"intro\n1. first continued\n2) second"},
      {u"a\n* b\n  - c\n+ d\n\u00b7 e\n", u"a\n* b\n  - c\n+ d\n\u00b7 e\n"},
      // A number without "." or ")" is not a list.
      {u"in\n2024 we", u"in 2024 we"},
      // Blanks, tabs and no-break spaces before a break go; vertical bars stay.
      {u"a  \nb\t\n\nc \u00a0\n", u"a b\n\nc\n"},
      {u"| a |\n| b |", u"| a |\n| b |"},
      {u"x |\ny", u"x | y"},
      // A rule stays on a line of its own.
      {u"text\n____\nmore", u"text\n____\nmore"},
      {u"", u""},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(makeParagraphs(input), expected) << toUtf8(input);
  }
}

TEST(MakeParagraphsAction, JoiningKeepsTheAttributesOfTheBreak) {
  const Attributes underlined{{AttributeName::Underline, int64_t{1}}};
  AttributedString text(u"a", {});
  text.append(u"\n", underlined);
  text.append(u"b", {});
  MakeParagraphsAction::stripReturns(text);
  ASSERT_EQ(text.string(), u"a b");
  EXPECT_EQ(text.attributes(1), underlined);
}

TEST(MakeParagraphsAction, StripReturnsKeepsBreaksBeforeListMarkersAndRuns) {
  const String marker(1, MakeParagraphsAction::ListMarker);
  AttributedString text{u"a\n" + marker + u"b\nc\n\nd\ne\n"};
  MakeParagraphsAction::stripReturns(text);
  EXPECT_EQ(text.string(), u"a\n" + marker + u"b c\n\nd e\n");
}

// The marks of a run are characters no text holds: the Hangul syllable and the private-use character
// that once served are the user's text; noncharacters the input brings cannot be told from marks.
TEST(MakeParagraphsAction, KeepsEveryCharacterOfTheText) {
  const std::vector<std::pair<const char16_t*, const char16_t*>> cases = {
      {u"\uC2A9 one\n\uC2A9two\n", u"\uC2A9 one \uC2A9two\n"},
      {u"----\uF00D\uF00D\nx", u"----\uF00D\uF00D x"},
      {u"a\n\uFDD0b\uFDD1\uFDD1\n", u"a b\n"},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(makeParagraphs(input), expected) << toUtf8(input);
  }
}

// The passes as the patterns they scan for, run by the regular-expression engine.
void makeParagraphsByPatterns(AttributedString& text) {
  const auto regex = [](const char16_t* pattern, const char16_t* replacement) {
    return RegexAction::actionWithRegex(pattern, replacement);
  };
  const auto lines = [](const char16_t* pattern, const char16_t* replacement) {
    return RegexAction::actionWithRegexLines(pattern, replacement);
  };
  const ActionList before = {
      regex(uR"([\x{FDD0}\x{FDD1}])", u""),
      regex(uR"((?<![-|_~=])[-|_|~|=]{4,}\n)", uR"(\n$0\n)"),
      regex(uR"((?<![\x{20}\t\x{a0}])([\x{20}\t\x{a0}]{1,})\n)", uR"(\n)"),
      regex(uR"((?<![-|=])([\x{2D}|\x{3D}]{4,})\n)", uR"($0\x{FDD1}\x{FDD1}\n)"),
      lines(uR"(^[\x{20}|\t|\x{a0}]{0,}\d{1,}[\x{2e}|)])", uR"(\x{FDD0}$0)"),
      lines(uR"(^[\x{20}|\t|\x{a0}]{0,}[\x{2a}|\x{2b}|\x{2d}|\x{b7}])", uR"(\x{FDD0}$0)"),
  };
  const ActionList after = {
      regex(uR"(\x{FDD0})", u""),
      regex(uR"(\x{FDD1}\x{FDD1})", uR"(\n)"),
      regex(uR"(\n([-|_|~|=]{4,}\n)\n)", uR"($1)"),
  };
  for (const ActionPtr& action : before) action->performAction(text);
  MakeParagraphsAction::stripReturns(text);
  for (const ActionPtr& action : after) action->performAction(text);
}

// Texts of rules, blanks, list starts and line terminators in two attribute runs, where the passes that scan
// for themselves must find what their patterns find and give the same attributes.
TEST(MakeParagraphsAction, GivesWhatItsPatternsGiveWithTheirAttributes) {
  const std::vector<String> alphabet = {u"-", u"|", u"_", u"~", u"=", u" ", u"\t", u"\u00a0", u"\n", u"\n", u"\n",
                                        u"\r", u"\v", u"\u2028", u"\u0085", u"a", u"1", u"\u0661", u"\U0001D7CF",
                                        u".", u")", u"*", u"+", u"\u00b7", u"\uFDD0", u"\uFDD1"};
  const Attributes underlined{{AttributeName::Underline, int64_t{1}}};
  std::mt19937 random(25);
  for (int round = 0; round < 5000; ++round) {
    AttributedString text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      text.append(alphabet[random() % alphabet.size()], random() % 4 == 0 ? underlined : Attributes());
    }
    AttributedString expected = text;
    makeParagraphsByPatterns(expected);
    const String input = text.string();
    MakeParagraphsAction::action()->performAction(text);
    ASSERT_EQ(text.string(), expected.string()) << toUtf8(input);
    ASSERT_TRUE(text == expected) << toUtf8(input);
  }
}

}  // namespace
}  // namespace qv
