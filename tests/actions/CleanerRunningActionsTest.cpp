#include <gtest/gtest.h>

#include "actions/PerformAction.h"
#include "actions/ScrubAction.h"
#include "engine/CleanEntry.h"
#include "engine/EngineTestSupport.h"
#include "engine/FindReplaceHandler.h"
#include "engine/StatsManager.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/Log.h"

namespace qv {
namespace {

using test::atom;
using test::params;
using test::record;
using test::recorded;

class Appends : public BaseAction {
 public:
  explicit Appends(String text) : text_(std::move(text)) {}
  void performAction(AttributedString& text) override { text.replaceCharacters({text.length(), 0}, text_); }

 private:
  String text_;
};

// The strings to find and replace come from the action's params through the handler, so a
// reference such as $v{A} can differ on each pass. Without a handler the text stays as it is.
void registerFindAction() {
  test::registerTestAction(u"test.find", [](UserBaseAction& self, AttributedString& text) {
    if (auto handler = self.findReplaceHandlerForDictionary(self.params())) handler->replaceAll(text);
  });
}

// The rows are nested as batchlist, then list, then one dictionary per row with the pair under A
// and B.
ActionAtomPtr listAtom(StringView name, const std::vector<std::pair<String, String>>& rows) {
  Value::Array stored;
  for (const auto& [a, b] : rows) stored.push_back(Value(Value::Dictionary{{u"A", Value(a)}, {u"B", Value(b)}}));
  return atom(u"runtime.definelist",
              params({{u"list_name", Value(name)},
                      {u"batchlist", Value(Value::Dictionary{{u"list", Value(std::move(stored))}})}}));
}

ActionAtomPtr processList(StringView name, std::vector<ActionAtomPtr> children) {
  return atom(u"runtime.processlist", params({{u"list_name", Value(name)}}), std::move(children));
}

struct ListRun {
  String text;
  std::vector<String> variablesAfter;
};

// The list is defined ahead of the atom that processes it, and record() sits before the find, so
// it notes the text before the row's replacement. A and col:D are set beforehand to show that old
// column values do not survive, and other to show that an unrelated variable does.
ListRun runList(StringView processed, const char16_t* text) {
  test::registerTestActions();
  registerFindAction();
  auto cleaner = std::make_shared<test::TestCleaner>(
      u"C", u"C",
      atom(u"cleaner.actions", {},
           {listAtom(u"Rows", {{u"x", u"y"}, {u"y", u"z"}, {u"z", u"w"}}),
            processList(processed, {record(), atom(u"test.find", params({{u"find", Value(u"$v{A}")},
                                                                          {u"replace", Value(u"$v{B}")}}))})}));
  CustomCleanerAction runner(cleaner);
  runner.setVariable(u"A", u"set before");
  runner.setVariable(u"col:D", u"set before");
  runner.setVariable(u"other", u"kept");
  AttributedString attributed{String(text)};
  runner.performAction(attributed);
  ListRun result{attributed.string(), {}};
  // One entry per column key comes first and other comes last: the tests expect eight empty
  // strings, then "kept".
  for (const String& name : CCBatchList::keylist()) result.variablesAfter.push_back(runner.variableValue(name));
  result.variablesAfter.push_back(runner.variableValue(u"other"));
  return result;
}

TEST(ProcessListAction, RunsItsChildrenOncePerRowWithTheRowsColumns) {
  recorded().clear();
  // The rows chain: x-x becomes y-y, then z-z, then w-w. The final text is not in the record
  // because recording precedes each replacement.
  const ListRun run = runList(u"Rows", u"x-x");
  // Each row's pass sees the text as the previous pass left it.
  EXPECT_EQ(recorded(), (std::vector<String>{u"x-x", u"y-y", u"z-z"}));
  EXPECT_EQ(run.text, u"w-w");
  EXPECT_EQ(run.variablesAfter, (std::vector<String>{u"", u"", u"", u"", u"", u"", u"", u"", u"kept"}));
}

TEST(ProcessListAction, AnUnknownListRunsNothingAndStillClearsTheColumns) {
  recorded().clear();
  // The name differs from the defined "Rows" in case alone, so list names must match exactly.
  const ListRun run = runList(u"rows", u"x");
  EXPECT_TRUE(recorded().empty());
  EXPECT_EQ(run.text, u"x");
  EXPECT_EQ(run.variablesAfter, (std::vector<String>{u"", u"", u"", u"", u"", u"", u"", u"", u"kept"}));
}

TEST(PerformAction, AppliesTokensWithoutCountingThem) {
  test::EngineHarness harness;
  harness.builtins->add(u"#ONE", u"One", std::make_shared<Appends>(u"1"));
  harness.builtins->add(u"#TWO", u"Two", std::make_shared<Appends>(u"2"));
  // "two" finds the cleaner named Two without its token and regardless of case, and the repeated
  // #ONE runs again, hence 1, 2, 1.
  harness.builtins->add(u"#BOTH", u"Both", PerformAction::multiActionWithNameList({u"#ONE", u"two", u"#ONE"}));
  harness.start();
  EXPECT_EQ(applyCleaner(u"", u"#BOTH"), u"121");
  EXPECT_EQ(StatsManager::readStatistics().details,
            (std::map<String, int64_t, std::less<>>{{u"#BOTH", 1}}));
}

TEST(UserApplyCleaner, AnEmptyNameCleansNothing) {
  test::EngineHarness harness;
  // One atom passes an empty name and the other gives no name at all; both must leave the text
  // alone without a log line.
  const String uuid = harness.user->add(u"Outer", {test::applyAtom(u""), atom(u"applycleaner")});
  harness.start();
  platform::Log::Capture log;
  EXPECT_EQ(applyCleaner(u"t", uuid), u"t");
  EXPECT_TRUE(log.outLines().empty());
  EXPECT_EQ(StatsManager::readStatistics().useCount, 1);  // the outer clean alone
}

TEST(ScrubAction, AppliesTheSevenScrubCleanersInOrder) {
  test::EngineHarness harness;
  const char16_t* tokens[] = {u"#REMOVE_CONTROL_CHARS", u"#REMOVE_FORWARDING_CHARS", u"#CONVERT_MIME",
                              u"#STRAIGHTEN_QUOTES",    u"#MAKE_PARAGRAPHS",         u"#REMOVE_EXTRA_SPACES",
                              u"#STRIP_GT_3CR"};
  for (int i = 0; i < 7; ++i) {
    // The sum yields the digits 1 to 7, so two swapped steps would show as swapped digits.
    harness.builtins->add(tokens[i], tokens[i], std::make_shared<Appends>(String(1, u'1' + i)));
  }
  harness.builtins->add(u"#SCRUB", u"Scrub", std::make_shared<ScrubAction>());
  harness.start();
  EXPECT_EQ(applyCleaner(u">", u"#SCRUB"), u">1234567");
}

TEST(MyScrubAction, AppliesThePreferredCleaner) {
  test::EngineHarness harness;
  harness.builtins->add(u"#MYSCRUB", u"My Scrub", std::make_shared<MyScrubAction>());
  harness.user->add(u"Scrub", {test::append(u"-scrubbed")});
  harness.user->add(u"Mine", {test::append(u"-mine")});
  harness.start();

  // The registered default names the cleaner "Scrub".
  EXPECT_EQ(applyCleaner(u"t", u"#MYSCRUB"), u"t-scrubbed");
  // Changed after start(), so the action must read the preference when it runs. The lowercase
  // value still finds the cleaner named Mine.
  QVPreferences::setString(u"mine", QVPrefKey::AppMyScrubShortcut);
  EXPECT_EQ(applyCleaner(u"t", u"#MYSCRUB"), u"t-mine");

  // No string: "#MYSCRUB" itself, which the recursion guard refuses.
  QVPreferences::setInteger(3, QVPrefKey::AppMyScrubShortcut);
  platform::Log::Capture log;
  EXPECT_EQ(applyCleaner(u"t", u"#MYSCRUB"), u"t");
  EXPECT_EQ(log.outLines(),
            std::vector<std::string>{"Action: My Scrub (#MYSCRUB) was called recursively. Action ignored."});
}

}  // namespace
}  // namespace qv
