// The actions that replace the text by a fixed text, a part of itself or the matches of a pattern.
#include "actions/UserSubstringAction.h"

#include <gtest/gtest.h>

#include "actions/TextInsertAction.h"
#include "actions/UserExtractAction.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

// Runs one action over a fresh attributed string and hands back its plain characters. The
// attributes are dropped on the way out, so a case that checks attributes has to build its own
// AttributedString and call performAction itself.
template <typename Action>
String performed(Value::Dictionary parameters, const char16_t* text) {
  Action action(std::move(parameters));
  AttributedString attributed{String(text)};
  action.performAction(attributed);
  return attributed.string();
}

TEST(UserSubstringAction, KeepsTheStretchTheCommandNames) {
  struct Case {
    int64_t cmd, count, start;
    const char16_t* expected;
  };
  // Command 0 keeps count characters from the front, 1 from the end, and 2 from start onwards. A
  // count beyond the text is cut to what is there: {2, 9, 5} leaves "f". A start of -3 counts as
  // 0, so two characters still give "ab", while a start at or past the length of 6 leaves nothing.
  // Command 5 is not one of these and leaves the text as it was.
  const std::vector<Case> cases = {
      {0, 3, 0, u"abc"}, {1, 3, 0, u"def"}, {0, 10, 0, u"abcdef"}, {1, 10, 0, u"abcdef"},
      {2, 2, 2, u"cd"},  {2, 9, 5, u"f"},   {2, 2, -3, u"ab"},     {2, 2, 7, u""},
      {2, 2, 6, u""},    {5, 2, 0, u"abcdef"},
      // A negative count keeps nothing.
      {0, -2, 0, u""},   {1, -2, 0, u""},   {2, -2, 1, u""},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(performed<UserSubstringAction>(
                  {{u"cmd", Value(row.cmd)}, {u"count", Value(row.count)}, {u"start", Value(row.start)}}, u"abcdef"),
              row.expected)
        << row.cmd << " " << row.count << " " << row.start;
  }
}

TEST(UserSubstringAction, KeepsTheAttributesOfWhatItKeeps) {
  AttributedString text{String(u"abcdef")};
  // The range is a position and a length, so {3, 1} underlines just the "d". Keeping two
  // characters from position 2 gives "cd", which moves that underline to position 1 and leaves
  // position 0 plain.
  text.addAttribute(AttributeName::Underline, int64_t{1}, {3, 1});
  UserSubstringAction action({{u"cmd", Value(2)}, {u"count", Value(2)}, {u"start", Value(2)}});
  action.performAction(text);
  ASSERT_EQ(text.string(), u"cd");
  EXPECT_EQ(text.attribute(AttributeName::Underline, 0), nullptr);
  EXPECT_NE(text.attribute(AttributeName::Underline, 1), nullptr);
}

TEST(TextInsertAction, InsertsAtTheStartTheEndOrInPlaceOfTheText) {
  // In this raw string the line break is spelled as a backslash and an "n", two characters. The
  // expected texts hold a real break, so the action has to turn the escape into one.
  const String dear = uR"(Dear Sir,\n)";
  // Without "where" the text goes in front; 1 puts it in place of the whole text and 2 adds it at
  // the end.
  EXPECT_EQ(performed<TextInsertAction>({{u"text", Value(dear)}}, u"Hello"), u"Dear Sir,\nHello");
  EXPECT_EQ(performed<TextInsertAction>({{u"text", Value(dear)}, {u"where", Value(1)}}, u"Hello"), u"Dear Sir,\n");
  EXPECT_EQ(performed<TextInsertAction>({{u"text", Value(dear)}, {u"where", Value(2)}}, u"Hello"), u"HelloDear Sir,\n");

  // The inserted text takes the attributes of its neighbour.
  AttributedString text{String(u"b")};
  text.addAttribute(AttributeName::Underline, int64_t{1}, {0, 1});
  TextInsertAction::actionSimpleInsert(u"a", 0)->performAction(text);
  EXPECT_EQ(text.string(), u"ab");
  EXPECT_NE(text.attribute(AttributeName::Underline, 0), nullptr);
}

TEST(UserExtractAction, ListsTheMatchesOrAppendsThem) {
  struct Case {
    Value::Dictionary parameters;
    const char16_t* text;
    const char16_t* expected;
  };
  // A break follows each match, the last one included. With append_result the original text stays,
  // followed by a break, seven dashes and another break, and that heading appears even when
  // nothing matched. Case is ignored unless match_case is set, so "a" finds both letters of "Aa".
  // Without the "m" option ^ matches just at the start of the text, which is why "ef" is missing
  // from the second of the two rows with that pattern.
  const std::vector<Case> cases = {
      {{{u"find", Value(uR"(\d+)")}}, u"a1b22c333", u"1\n22\n333\n"},
      {{{u"find", Value(uR"(\d+)")}, {u"append_result", Value(true)}}, u"a1b22c333",
       u"a1b22c333\n-------\n1\n22\n333\n"},
      {{{u"find", Value(uR"(\d+)")}}, u"abc", u""},
      {{{u"find", Value(uR"(\d+)")}, {u"append_result", Value(true)}}, u"abc", u"abc\n-------\n"},
      {{{u"find", Value(uR"((\w+):)")}, {u"capture_group", Value(1)}}, u"to: me, cc: you", u"to\ncc\n"},
      {{{u"find", Value(uR"(^\w+)")}, {u"regex_options", Value(u"m")}}, u"ab cd\nef gh", u"ab\nef\n"},
      {{{u"find", Value(uR"(^\w+)")}}, u"ab cd\nef gh", u"ab\n"},
      {{{u"find", Value(u"a")}}, u"Aa", u"A\na\n"},
      {{{u"find", Value(u"a")}, {u"match_case", Value(true)}}, u"Aa", u"a\n"},
      // Groups that take no part contribute nothing; an empty or invalid pattern extracts nothing.
      {{{u"find", Value(u"(a)|(b)")}, {u"capture_group", Value(2)}}, u"ab", u"b\n"},
      {{}, u"abc", u""},
      {{{u"find", Value(u"(")}, {u"append_result", Value(true)}}, u"abc", u"abc\n-------\n"},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(performed<UserExtractAction>(row.parameters, row.text), row.expected) << toUtf8(row.text);
  }
}

}  // namespace
}  // namespace qv
