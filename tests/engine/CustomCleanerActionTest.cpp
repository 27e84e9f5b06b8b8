/*
 * Runs CustomCleanerAction over small atom trees and checks the text they leave. The runner
 * compiles its cleaner's tree on the first run, leaving out atoms it cannot use, and builds a
 * table of macros by uuid that applications look up. Later tests cover what the runner keeps
 * between runs, namely the compiled actions, variables and named lists. The appended letters in
 * the result show which actions ran and in what order.
 */
#include "engine/CustomCleanerAction.h"

#include <gtest/gtest.h>

#include "engine/CommandMap.h"
#include "engine/EngineTestSupport.h"
#include "platform/Log.h"

namespace qv {
namespace {

using test::append;
using test::atom;
using test::disabled;
using test::params;

ActionAtomPtr macro(StringView uuid, StringView name, std::vector<ActionAtomPtr> children) {
  return atom(u"runtime.macro", params({{u"uuid", Value(uuid)}, {u"name", Value(name)}}),
              std::move(children));
}

ActionAtomPtr applyMacro(StringView uuid) { return atom(u"runtime.applymacro", params({{u"uuid", Value(uuid)}})); }

// Runs a runner over `root` on `text`.
String run(ActionAtomPtr root, const char16_t* text) {
  test::registerTestActions();
  // The record is held here until the run is over, because a runner does not keep its cleaner
  // alive.
  auto cleaner = std::make_shared<test::TestCleaner>(u"C", u"C", std::move(root));
  CustomCleanerAction runner(cleaner);
  AttributedString attributed{String(text)};
  runner.performAction(attributed);
  return attributed.string();
}

ActionAtomPtr cleaner(std::vector<ActionAtomPtr> actions) {
  return atom(u"cleaner.actions", {}, std::move(actions));
}

// Disabling the group stops its actions, so "g" is missing, but the macros inside are still
// collected for the table.
TEST(CustomCleanerAction, MacroInsideADisabledGroupCanStillBeApplied) {
  platform::Log::Capture log;
  const String result =
      run(cleaner({disabled(atom(u"runtime.group", {},
                                 {append(u"g"), macro(u"M", u"Macro", {append(u"m")})})),
                   applyMacro(u"M")}),
          u"");
  EXPECT_EQ(result, u"m");
  EXPECT_EQ(log.outLines(), std::vector<std::string>{"apply macro action, uuid = M"});
}

// A definition does nothing where it stands in the sequence; its actions run only when it is
// applied.
TEST(CustomCleanerAction, MacroDefinitionsAreInertInSequence) {
  EXPECT_EQ(run(cleaner({append(u"a"), macro(u"M", u"Macro", {append(u"m")}), append(u"b")}), u""),
            u"ab");
  // A disabled macro is not in the table; the last of two equal uuids wins.
  EXPECT_EQ(run(cleaner({disabled(macro(u"M", u"Off", {append(u"x")})), applyMacro(u"M")}), u""), u"");
  // Both macros use the uuid M, and the later one replaces the earlier in the table, so "2" is
  // appended.
  EXPECT_EQ(run(cleaner({macro(u"M", u"1", {append(u"1")}), macro(u"M", u"2", {append(u"2")}),
                         applyMacro(u"M")}),
                u""),
            u"2");
}

// A appends "a" and applies B, which appends "b" and tries A again. A is still running, so that
// call is skipped with a log line, and B goes on to append its "B".
TEST(CustomCleanerAction, RefusesARecursiveMacroCall) {
  platform::Log::Capture log;
  const String result = run(cleaner({macro(u"A", u"Alpha", {append(u"a"), applyMacro(u"B")}),
                                     macro(u"B", u"Beta", {append(u"b"), applyMacro(u"A"), append(u"B")}),
                                     applyMacro(u"A")}),
                            u"");
  EXPECT_EQ(result, u"abB");
  EXPECT_EQ(log.systemLines(),
            std::vector<std::string>{"*** Recursive Macro call 'Alpha' from Macro 'Beta' ignored."});
}

TEST(CustomCleanerAction, LeavesOutWhatItCannotCompile) {
  // Unknown kinds, kinds without a class, and disabled atoms drop their whole subtree.
  EXPECT_EQ(run(cleaner({atom(u"find.regex", {}, {append(u"r")}), atom(u"no.such.kind"),
                         disabled(append(u"d")), atom(u"runtime.usernote"), append(u"ok")}),
                u""),
            u"ok");
  // Macros inside the macro list are reached only through the table.
  EXPECT_EQ(run(cleaner({atom(u"runtime.macrolist", {}, {macro(u"M", u"M", {append(u"m")})}),
                         applyMacro(u"M")}),
                u""),
            u"m");
}

// The root here is a plain group, not "cleaner.actions", and the macro is still found.
TEST(CustomCleanerAction, BuildsItsMacroTableFromAnyRoot) {
  EXPECT_EQ(run(atom(u"runtime.group", {}, {macro(u"M", u"M", {append(u"m")}), applyMacro(u"M")}), u""),
            u"m");
}

// The counter goes up each time the factory makes an action, so a value of 1 after two runs shows
// that the second reused the compiled tree.
TEST(CustomCleanerAction, CompilesOnceAndKeepsItsState) {
  int made = 0;
  CommandMap::shared().add(u"test.counted", [&made](UserBaseAction::Parameters p) -> UserActionPtr {
    ++made;
    return std::make_shared<UserBaseAction>(std::move(p));
  });
  auto record = std::make_shared<test::TestCleaner>(u"C", u"C", cleaner({atom(u"test.counted")}));
  CustomCleanerAction runner(record);
  EXPECT_EQ(runner.uuid(), u"C");
  AttributedString text;
  runner.performAction(text);
  runner.performAction(text);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(runner.compiled());

  // A runner whose cleaner is gone does nothing.
  auto gone = std::make_unique<CustomCleanerAction>(std::make_shared<test::TestCleaner>(
      u"G", u"G", cleaner({atom(u"test.counted")})));
  // The record was a temporary that ended with the statement above. The run must notice this and
  // neither compile nor touch the text.
  gone->performAction(text);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(gone->compiled());
}

// Lists are collected from the whole tree, nested groups included, when the cleaner is compiled.
TEST(CustomCleanerAction, KeepsVariablesAndFindsListsByName) {
  test::registerTestActions();
  // Each list holds one real row and one section row, and its stored name differs from list_name
  // to show that the parameter is what counts.
  auto list = [](StringView name, StringView column) {
    return atom(u"runtime.definelist",
                params({{u"list_name", Value(name)},
                        {u"batchlist",
                         Value(Value::Dictionary{
                             {u"list-name", Value(u"stored name is ignored")},
                             {u"list", Value(Value::Array{Value(Value::Dictionary{{u"A", Value(column)}}),
                                                          Value(Value::Dictionary{{u"A", Value(u"__group")}})})}})}}));
  };
  auto record = std::make_shared<test::TestCleaner>(
      u"C", u"C", cleaner({list(u"L", u"first"), atom(u"runtime.group", {}, {list(u"L", u"second")})}));
  CustomCleanerAction runner(record);
  AttributedString text;
  runner.performAction(text);
  ASSERT_EQ(runner.listNamed(u"L").list.size(), 1u);  // the section row is dropped
  // Of two lists with the same name the first in the tree wins, the reverse of macros with equal
  // uuids.
  EXPECT_EQ(runner.listNamed(u"L").list[0].columnA, u"first");
  // Names are matched by exact case, and an unknown name gives an empty list, not a failure.
  EXPECT_TRUE(runner.listNamed(u"l").list.empty());

  // The table sets both variables at once; then one is overwritten and the other cleared. A
  // cleared variable reads as an empty string.
  runner.setVariableTable({{u"a", u"1"}, {u"b", u"2"}});
  runner.setVariable(u"a", u"3");
  runner.clearVariables({u"b"});
  EXPECT_EQ(runner.variableValue(u"a"), u"3");
  EXPECT_EQ(runner.variableValue(u"b"), u"");
}

}  // namespace
}  // namespace qv
