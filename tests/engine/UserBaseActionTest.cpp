/*
 * Pins down how an action turns its parameters and the running cleaner's variables into strings,
 * typed values and find handlers. Substitution is first run as a class function over a plain
 * table, then through an action that reads the variables from the cleaner set as its callback.
 * Find handlers built through such an action get their text substituted by the same route, while
 * the class form takes the text as it stands. The typed getters are checked on stored values of
 * several types, with a default for what is absent or can't be converted.
 */
#include "engine/UserBaseAction.h"

#include <gtest/gtest.h>

#include "engine/CustomCleanerAction.h"
#include "engine/FindReplaceHandler.h"
#include "platform/AttributedString.h"

namespace qv {
namespace {

TEST(UserBaseAction, SubstitutesVariableReferences) {
  const UserBaseAction::VariableTable variables{
      {u"firstname", u"Ada"}, {u"x", u"X"}, {u"loop", u"$v{x}"}, {u"empty", u""}};
  const struct {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"Hi $v{ first name }!", u"Hi Ada!"},  // blanks inside the braces are ignored
      {u"a$v{unset}b", u"ab"},
      {u"a$v{}b", u"ab"},
      {u"a$v{empty}b", u"ab"},
      {u"$v{x}$v{x}", u"XX"},
      {u"$v{loop}", u"$v{x}"},             // inserted values are not searched again
      {u"$v{x", u"$v{x"},                  // unterminated: not a reference
      {u"$v{x\n}$v{x}", u"$v{x\n}X"},      // a reference never spans a line break
      {u"$v{$v{x}", u""},                  // the first "}" ends the reference "$v{x" -> name "$v{x"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserBaseAction::evaluateVariables(variables, c.text), c.expected) << toUtf8(c.text);
  }
}

TEST(UserBaseAction, WithoutARunningCleanerTextStaysAsItIs) {
  const UserBaseAction action;
  // With no cleaner set, the reference itself survives. That differs from an unset name while a
  // cleaner runs, which becomes empty text, as "$v{y}" does in the next test.
  EXPECT_EQ(action.evaluateVariablesIn(u"a$v{x}b"), u"a$v{x}b");
}

TEST(UserBaseAction, ReadsTheRunningCleanersVariables) {
  CustomCleanerAction runner{std::weak_ptr<const UserCleanerRecord>()};
  runner.setVariable(u"x", u"1");
  UserBaseAction action;
  // The action is handed the address of a local, so the runner is declared first and is destroyed
  // after the action.
  action.setCleanerCallback(&runner);
  EXPECT_EQ(action.evaluateVariablesIn(u"a$v{x}b$v{y}"), u"a1b");
}

TEST(UserBaseAction, ExtractsTableColumnsUnderBothNames) {
  // Each accepted column is entered twice, bare and with the prefix "col:", so "A" and "C" give
  // four entries. "E" gives none.
  const auto table = UserBaseAction::extractTableColumnVariables(
      {{u"A", Value(u"one")}, {u"C", Value(u"three")}, {u"E", Value(u"ignored")}});
  const UserBaseAction::VariableTable expected{
      {u"A", u"one"}, {u"col:A", u"one"}, {u"C", u"three"}, {u"col:C", u"three"}};
  EXPECT_EQ(table, expected);
}

TEST(UserBaseAction, TypedGettersFallBackToTheirDefaults) {
  const UserBaseAction action({{u"n", Value(u"12")},
                               {u"i", Value(5)},
                               {u"flag", Value(true)},
                               {u"list", Value(Value::Array{Value(1)})}});
  EXPECT_TRUE(action.hasParameter(u"n"));
  EXPECT_FALSE(action.hasParameter(u"missing"));
  // The getters convert between types where they can: the string "12" reads as 12 here, and the
  // integer 5 reads as "5" below. A list converts to neither, so the caller's default comes back
  // as if the key were missing.
  EXPECT_EQ(action.integerParam(u"n"), 12);
  EXPECT_EQ(action.integerParam(u"missing", 7), 7);
  EXPECT_EQ(action.integerParam(u"list", 7), 7);
  EXPECT_EQ(action.stringParam(u"i"), u"5");
  EXPECT_EQ(action.stringParam(u"list", u"d"), u"d");
  EXPECT_EQ(action.stringParam(u"missing"), u"");
  EXPECT_TRUE(action.boolParam(u"flag"));
  EXPECT_DOUBLE_EQ(action.doubleParam(u"n"), 12.0);
  EXPECT_NE(action.numberParam(u"i"), nullptr);
  // No conversion happens here: a value stored as a string gives null, although integerParam reads
  // the same value as 12.
  EXPECT_EQ(action.numberParam(u"n"), nullptr);
  EXPECT_EQ(action.rawParam(u"missing"), nullptr);
  EXPECT_EQ(action.colorParam(u"missing", Color::white()), Color::white());
}

TEST(UserBaseAction, BuildsTheFindHandlerTheParametersAskFor) {
  CustomCleanerAction runner{std::weak_ptr<const UserCleanerRecord>()};
  runner.setVariable(u"who", u"cat");
  UserBaseAction action;
  action.setCleanerCallback(&runner);

  // Nothing to find: no handler.
  EXPECT_EQ(action.findReplaceHandlerForDictionary({}), nullptr);
  // Substitution comes before the check for an empty find text: "$v{unset}" turns into "", which
  // counts as nothing to find.
  EXPECT_EQ(action.findReplaceHandlerForDictionary({{u"find", Value(u"$v{unset}")}}), nullptr);

  auto literal = action.findReplaceHandlerForDictionary(
      {{u"find", Value(u"$v{who}")}, {u"replace", Value(u"dog")}, {u"granularity", Value(2)}});
  ASSERT_NE(literal, nullptr);
  EXPECT_FALSE(literal->isRegex());
  EXPECT_EQ(literal->findString(), u"cat");
  // Neither "type" nor "match_case" was given, so the defaults are a literal search that ignores
  // case.
  EXPECT_TRUE(literal->ignoreCase());
  EXPECT_EQ(literal->granularity(), 2);

  auto regex = action.findReplaceHandlerForDictionary({{u"find", Value(u"c(a)t")},
                                                      {u"type", Value(1)},
                                                      {u"match_case", Value(true)},
                                                      {u"capture_group", Value(1)}});
  // ASSERT rather than EXPECT, because the lines after it dereference the pointer.
  ASSERT_NE(regex, nullptr);
  EXPECT_TRUE(regex->isRegex());
  EXPECT_FALSE(regex->ignoreCase());
  EXPECT_EQ(regex->captureGroup(), 1);

  // The class form substitutes nothing.
  auto plain = UserBaseAction::makeFindReplaceHandler({{u"find", Value(u"$v{who}")}});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->findString(), u"$v{who}");
}

}  // namespace
}  // namespace qv
