#include "actions/UserFindReplaceAction.h"

#include <gtest/gtest.h>

#include "engine/CleanEntry.h"
#include "engine/EngineTestSupport.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

using test::atom;
using test::params;

String replaced(Value::Dictionary parameters, const char16_t* text) {
  UserFindReplaceAction action(std::move(parameters));
  AttributedString attributed{String(text)};
  action.performAction(attributed);
  return attributed.string();
}

TEST(UserFindReplaceAction, ReplacesEveryOccurrenceLiterallyOrByPattern) {
  struct Case {
    Value::Dictionary parameters;
    const char16_t* text;
    const char16_t* expected;
  };
  const std::vector<Case> cases = {
      {params({{u"find", Value(u"cat")}, {u"replace", Value(u"dog")}}), u"Cat cat", u"dog dog"},
      {params({{u"find", Value(u"cat")}, {u"replace", Value(u"dog")}, {u"match_case", Value(true)}}), u"Cat cat",
       u"Cat dog"},
      {params({{u"find", Value(u"cat")}, {u"replace", Value(u"dog")}, {u"granularity", Value(2)}}), u"cat concat",
       u"dog concat"},
      {params({{u"find", Value(uR"((\d+) apples)")}, {u"replace", Value(u"$1 pears")}, {u"type", Value(1)}}),
       u"3 apples", u"3 pears"},
      // Only type 1 is a pattern; the capture group never narrows the replacement.
      {params({{u"find", Value(u"a.")}, {u"replace", Value(u"x")}, {u"type", Value(2)}}), u"a.ab", u"xab"},
      {params({{u"find", Value(u"(a)b")}, {u"replace", Value(u"x")}, {u"type", Value(1)}, {u"capture_group", Value(1)}}),
       u"abab", u"xx"},
      // Nothing to find, or a find that is only an unset variable (no running cleaner reads it as written).
      {params({{u"replace", Value(u"x")}}), u"abc", u"abc"},
      {params({{u"find", Value(u"")}, {u"replace", Value(u"x")}}), u"abc", u"abc"},
  };
  for (const Case& row : cases) EXPECT_EQ(replaced(row.parameters, row.text), row.expected) << toUtf8(row.text);
}

// The link of every character, "" where there is none.
std::vector<String> links(const AttributedString& text) {
  std::vector<String> found;
  for (int64_t index = 0; index < text.length(); ++index) {
    const AttributeValue* value = text.attribute(AttributeName::Link, index);
    found.push_back(value != nullptr ? std::get<Url>(*value).absoluteString : String());
  }
  return found;
}

AttributedString linked(Value::Dictionary parameters, const char16_t* text) {
  parameters[u"createlinks"] = Value(true);
  UserFindReplaceAction action(std::move(parameters));
  AttributedString attributed{String(text)};
  action.performAction(attributed);
  return attributed;
}

TEST(UserFindReplaceAction, LinksEveryOccurrenceAndKeepsTheCharacters) {
  const AttributedString text =
      linked(params({{u"find", Value(u"home page")}, {u"replace", Value(u"note:1")}}), u"home page, home page");
  EXPECT_EQ(text.string(), u"home page, home page");
  std::vector<String> expected(20, u"note:1");
  expected[9] = expected[10] = String();
  EXPECT_EQ(links(text), expected);

  // The link text is the address as written, even when it looks like a template.
  const AttributedString regex =
      linked(params({{u"find", Value(uR"(\d)")}, {u"replace", Value(u"$1")}, {u"type", Value(1)}}), u"a1");
  EXPECT_EQ(links(regex), (std::vector<String>{u"", u"$1"}));
}

TEST(UserFindReplaceAction, SetsNoLinkWhenTheLinkTextFormsNoAddress) {
  for (const char16_t* link : {u"", u"two words", u"a\tb"}) {
    const AttributedString text = linked(params({{u"find", Value(u"a")}, {u"replace", Value(link)}}), u"a a");
    EXPECT_EQ(links(text), std::vector<String>(3)) << toUtf8(link);
  }
}

TEST(UserFindAndDeleteAction, ChangesNothing) {
  UserFindAndDeleteAction action(params({{u"find", Value(u"a")}}));
  AttributedString text{String(u"aaa")};
  action.performAction(text);
  EXPECT_EQ(text.string(), u"aaa");
}

// A user cleaner run through the engine: the find atoms compile through the command map.
TEST(UserFindReplaceAction, RunsInAUserCleanerWithConditionalsAndLists) {
  test::EngineHarness harness;
  const auto find = [](const char16_t* what, const char16_t* with) {
    return atom(u"find", params({{u"find", Value(what)}, {u"replace", Value(with)}}));
  };
  // Every word but the first two becomes "X"; then "-" is inserted before the rest.
  const String words = harness.user->add(
      u"Words", {atom(u"if.match.text",
                      params({{u"find", Value(uR"(\w+)")},
                              {u"type", Value(1)},
                              {u"result_modifier_options", Value(Value::Dictionary{{u"result_modifier_skip", Value(2)}})}}),
                      {atom(u"text.delete"), atom(u"text.insert", params({{u"text", Value(u"X")}}))}),
                 find(u" ", u"-")});
  // A list loop replaces each row's A by its B; "find.delete" compiles to nothing.
  Value::Array rows{Value(Value::Dictionary{{u"A", Value(u"one")}, {u"B", Value(u"1")}}),
                    Value(Value::Dictionary{{u"A", Value(u"two")}, {u"B", Value(u"2")}})};
  const String numbers = harness.user->add(
      u"Numbers",
      {atom(u"runtime.definelist", params({{u"list_name", Value(u"N")},
                                           {u"batchlist", Value(Value::Dictionary{{u"list", Value(rows)}})}})),
       atom(u"runtime.processlist", params({{u"list_name", Value(u"N")}}), {find(u"$v{A}", u"$v{B}")}),
       atom(u"find.delete", params({{u"find", Value(u"1")}})), find(u"$v{unset}", u"?")});
  harness.start();
  EXPECT_EQ(applyCleaner(u"a b c d\r\n", words), u"a-b-X-X\r\n");
  EXPECT_EQ(applyCleaner(u"one two three", numbers), u"1 2 three");
}

}  // namespace
}  // namespace qv
