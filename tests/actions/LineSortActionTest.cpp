#include "actions/LineSortAction.h"

#include <gtest/gtest.h>

#include "engine/CommandMap.h"
#include "platform/AttributeValue.h"

namespace qv {
namespace {

struct SortCase {
  UserBaseAction::Parameters params;
  const char16_t* input;
  const char16_t* expected;
};

TEST(LineSortAction, OrdersLinesAsTheOptionsSay) {
  const Value yes(true);
  const std::vector<SortCase> cases = {
      // Case-insensitive by default: "A" and "a" are equal and keep their order.
      {{}, u"b\nA\na", u"A\na\nb\n"},
      {{}, u"b\na\nA", u"a\nA\nb\n"},
      {{{u"match_case", yes}}, u"b\nA\na", u"a\nA\nb\n"},
      {{}, u"item 9\nitem 10", u"item 10\nitem 9\n"},
      {{{u"numeric", yes}}, u"item 10\nitem 9", u"item 9\nitem 10\n"},
      // Accents count unless ignored; then "é" and "e" are equal and keep their order.
      {{}, u"\u00e9\ne\nf", u"e\n\u00e9\nf\n"},
      {{{u"ignore_diacritic", yes}}, u"\u00e9\ne\nf", u"\u00e9\ne\nf\n"},
      // Root order puts blanks before letters, unless they are skipped.
      {{}, u"  b\na", u"  b\na\n"},
      {{{u"skip_whitespace", yes}}, u"  b\na\t", u"a\t\n  b\n"},
      {{{u"reversed", yes}}, u"a\nc\nb\n", u"c\nb\na\n"},
      // Keys made by the pattern: what follows the first word.
      {{{u"use_regex", yes}, {u"pattern", Value(uR"(^(\S+)\s+(.*)$)")}, {u"template", Value(u"$2")}},
       u"x cherry\ny apple\nz banana", u"y apple\nz banana\nx cherry\n"},
      // An empty template is "$0": the keys are the lines themselves.
      {{{u"use_regex", yes}, {u"pattern", Value(uR"(^(\S+)\s+(.*)$)")}, {u"template", Value(u"")}},
       u"x cherry\ny apple", u"x cherry\ny apple\n"},
      // The pattern ignores case unless case is matched: "B" only matches with the "i" flag.
      {{{u"use_regex", yes}, {u"pattern", Value(u"b")}, {u"template", Value(u"0")}}, u"aaa\nB", u"B\naaa\n"},
      {{{u"use_regex", yes}, {u"pattern", Value(u"b")}, {u"template", Value(u"0")}, {u"match_case", yes}},
       u"aaa\nB", u"aaa\nB\n"},
      // A pattern that does not compile, or "use_regex" off, gives no key.
      {{{u"use_regex", yes}, {u"pattern", Value(u"(")}, {u"template", Value(u"$2")}}, u"b\na", u"a\nb\n"},
      {{{u"pattern", Value(u"b")}, {u"template", Value(u"0")}}, u"aaa\nB", u"aaa\nB\n"},
      {{}, u"", u""},
      {{}, u"\n\nb\na", u"\n\na\nb\n"},
  };
  for (const SortCase& row : cases) {
    LineSortAction action(row.params);
    AttributedString text{String(row.input)};
    action.performAction(text);
    EXPECT_EQ(text.string(), row.expected) << toUtf8(row.input);
  }
}

TEST(LineSortAction, LinesThatBeginAlikeCompareInFull) {
  // The lines differ only after their first 26 letters; the first two are equal without case.
  const String shared = u"abcdefghijklmnopqrstuvwxyz ";
  const String upper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
  const String input = shared + u"2\n" + upper + u"1\n" + shared + u"1\n" + shared + u"2";
  AttributedString text{input};
  LineSortAction::actionSortReversed(false)->performAction(text);
  EXPECT_EQ(text.string(), upper + u"1\n" + shared + u"1\n" + shared + u"2\n" + shared + u"2\n");
  text = AttributedString{input};
  LineSortAction::actionSortReversed(true)->performAction(text);
  EXPECT_EQ(text.string(), shared + u"2\n" + shared + u"2\n" + upper + u"1\n" + shared + u"1\n");
}

TEST(LineSortAction, BuiltInFormsAndTheCompiledFormSortTheSameWay) {
  AttributedString text{String(u"b\nc\na")};
  LineSortAction::actionSortReversed(true)->performAction(text);
  EXPECT_EQ(text.string(), u"c\nb\na\n");
  LineSortAction::actionSortReversed(false)->performAction(text);
  EXPECT_EQ(text.string(), u"a\nb\nc\n");

  const CommandMap::Factory* factory = CommandMap::shared().find(u"line.sort");
  ASSERT_NE(factory, nullptr);
  UserActionPtr compiled = (*factory)({{u"identifier", Value(u"line.sort")}, {u"reversed", Value(true)}});
  compiled->performAction(text);
  EXPECT_EQ(text.string(), u"c\nb\na\n");
}

TEST(LineSortAction, EachLineKeepsItsAttributes) {
  const Attributes underlined{{AttributeName::Underline, int64_t{1}}};
  AttributedString text(u"b", underlined);
  text.append(u"\na", {});
  LineSortAction::actionSortReversed(false)->performAction(text);
  ASSERT_EQ(text.string(), u"a\nb\n");
  EXPECT_TRUE(text.attributes(0).empty());
  EXPECT_EQ(text.attributes(2), underlined);
  EXPECT_TRUE(text.attributes(3).empty());
}

}  // namespace
}  // namespace qv
