#include "actions/MakeParagraphsAction.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv
