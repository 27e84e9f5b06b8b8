/*
 * Runs cleaners through the engine with a test library of user cleaners and one of built-ins, and
 * checks the resulting text, the log, the counts and the order of events. A clean resolves its
 * token to a cleaner, turns the text's line endings into line feeds, runs the actions and converts
 * back; an apply-cleaner action enters the same path again as a nested clean. Much of what is
 * tested is state shared by one outermost clean: the stack of running tokens, the cache of
 * runners, the line-ending style and the pending statistics. That state must be gone when the
 * outermost clean ends, even by an exception. The harness must be started before cleaning, since
 * the engine publishes its groups and can match names from then on.
 */
#include "engine/QuorvaneEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/CleanEntry.h"
#include "engine/EngineTestSupport.h"
#include "engine/StatsManager.h"
#include "platform/Log.h"

namespace qv {
namespace {

using test::append;
using test::applyAtom;
using test::atom;
using test::record;
using test::recorded;

// Counts what its cleans see; a built-in action.
class Upper : public BaseAction {
 public:
  // Replaces the whole text whatever it was, so "UP" in a result proves that the built-in ran.
  void performAction(AttributedString& text) override { text.replaceCharacters({0, text.length()}, u"UP"); }
};

TEST(QuorvaneEngine, RefusesACleanerThatAppliesItself) {
  test::EngineHarness harness;
  const String uuid = harness.user->add(u"A", {append(u"1"), applyAtom(u"UUID-A"), append(u"2")});
  harness.start();

  platform::Log::Capture log;
  // The refusal skips one action and not the rest of the cleaner: "t" becomes "t1", the inner
  // application does nothing, and the last action gives "t12".
  EXPECT_EQ(applyCleaner(u"t", uuid), u"t12");
  EXPECT_EQ(log.outLines(),
            std::vector<std::string>{"Action: A (UUID-A) was called recursively. Action ignored."});
  EXPECT_TRUE(harness.services->engine->actionTokenStack().empty());
}

TEST(QuorvaneEngine, RefusesTheSecondApplicationInACycle) {
  test::EngineHarness harness;
  // The two refer to each other by name, while the log line gives the uuid: recursion is
  // recognised by the cleaner a token resolves to, not by the spelling of the token.
  harness.user->add(u"A", {append(u"a"), applyAtom(u"B"), append(u"A")});
  harness.user->add(u"B", {append(u"b"), applyAtom(u"A"), append(u"B")});
  harness.start();

  platform::Log::Capture log;
  // B completes (b, refused A, B), then A goes on.
  EXPECT_EQ(applyCleaner(u"", u"A"), u"abBA");
  EXPECT_EQ(log.outLines(),
            std::vector<std::string>{"Action: A (UUID-A) was called recursively. Action ignored."});
}

// Each cleaner of a chain 20,000 long applies the next, then appends "x"; only the first 1,000
// levels run, and the stack holds.
TEST(QuorvaneEngine, RefusesCleansNestedPastTheContainerBound) {
  test::EngineHarness harness;
  const int depth = 20000;
  for (int level = 0; level < depth; ++level) {
    // Level n applies level n + 1 before it appends, so no "x" is written until the chain stops
    // going deeper; the text shows how many levels really ran.
    harness.user->add(String(u"C").append(fromUtf8(std::to_string(level))),
                      {applyAtom(String(u"UUID-C").append(fromUtf8(std::to_string(level + 1)))), append(u"x")});
  }
  harness.start();

  platform::Log::Capture log;
  EXPECT_EQ(applyCleaner(u"", u"UUID-C0"), String(QuorvaneEngine::MaxApplicationDepth, u'x'));
  // One line for the whole clean, and the token stack is empty again afterwards.
  EXPECT_EQ(log.systemLines(), std::vector<std::string>{"QuorvaneEngine: cleans nested deeper than 1000 levels were refused"});
  EXPECT_TRUE(harness.services->engine->actionTokenStack().empty());
  // Every level is counted, in one write when the outermost clean ends.
  EXPECT_EQ(StatsManager::readStatistics().useCount, static_cast<int64_t>(QuorvaneEngine::MaxApplicationDepth) + 1);
}

TEST(QuorvaneEngine, ResolvesTokensAndNames) {
  test::EngineHarness harness;
  harness.builtins->add(u"#UPPER", u"Upper", std::make_shared<Upper>());
  // Its display name differs from the user cleaner "tidy" in letter case alone, so a name match
  // has two candidates, while the token "#TIDY" has one.
  harness.builtins->add(u"#TIDY", u"Tidy", std::make_shared<Upper>());
  harness.builtins->add(u"#NOTHING", u"Nothing", nullptr);
  harness.user->add(u"tidy", {append(u"-user")});
  harness.start();

  const struct {
    const char16_t* token;
    const char16_t* expected;
  } cases[] = {
      {u"#UPPER", u"UP"},
      {u"upPER", u"UP"},          // display name, any letter case
      {u"UUID-tidy", u"x-user"},  // user cleaner by uuid
      {u"TIDY", u"x-user"},       // a user cleaner's name wins over a built-in one's
      {u"#TIDY", u"UP"},
      {u"#NOTHING", u"x"},        // a cleaner without an action changes nothing
  };
  // Each case starts from "x": "UP" means a built-in ran, "x-user" the user cleaner, and a plain
  // "x" that nothing changed.
  for (const auto& c : cases) EXPECT_EQ(applyCleaner(u"x", c.token), c.expected) << toUtf8(c.token);
}

TEST(QuorvaneEngine, DeferredLoadingReadsTheUserLibraryOnlyForTokensABuiltinDoesNotName) {
  test::EngineHarness harness;
  harness.builtins->add(u"#TIDY", u"Tidy", std::make_shared<Upper>());
  harness.user->add(u"tidy", {append(u"-user")});
  QuorvaneEngine& engine = harness.start(QuorvaneEngine::UserLibraryLoading::onFirstUse);

  EXPECT_EQ(applyCleaner(u"x", u"#TIDY"), u"UP");
  // The token named a built-in, so the library was not read and the user cleaners' group does not
  // exist yet.
  EXPECT_TRUE(harness.user->events.empty());
  EXPECT_EQ(engine.ccleanerGroup(), nullptr);

  platform::Log::Capture log;
  EXPECT_EQ(applyCleaner(u"x", u"#OTHER"), u"x");  // unknown to the built-ins: the user's turn
  EXPECT_EQ(harness.user->events, std::vector<std::string>{"load"});
  EXPECT_EQ(applyCleaner(u"x", u"tidy"), u"x-user");  // and the name match sees the user cleaners
  // Still a single load: the library is read once, even though the first token that caused it was
  // found nowhere.
  EXPECT_EQ(harness.user->events, std::vector<std::string>{"load"});
}

// Records what the engine publishes, in the user library's event list.
class RecordingPublisher : public GroupDataPublisher {
 public:
  // Borrows the library's own list, so loads and publications appear in one sequence; the list
  // must outlive the publisher.
  explicit RecordingPublisher(std::vector<std::string>& events) : events_(events) {}
  void writeBuiltinGroupFile(const std::vector<GroupPtr>& groups, const IGroup& library) override {
    events_.push_back("builtin groups " + std::to_string(groups.size()) + " " + toUtf8(library.uuid()));
  }
  bool writeUserGroupFile(const std::vector<GroupPtr>& groups, const IGroup& allCleaners) override {
    events_.push_back("user groups " + std::to_string(groups.size()) + " " + toUtf8(allCleaners.uuid()));
    // The engine takes this as "the data differ" and posts its notices on true alone.
    return changed;
  }
  void postGroupsChanged() override { events_.push_back("posted"); }

  bool changed = true;  // what writeUserGroupFile answers

 private:
  std::vector<std::string>& events_;
};

TEST(QuorvaneEngine, StartsAndRepublishesTheUserGroupsOnEveryLibraryChange) {
  test::EngineHarness harness;
  harness.builtins->groups = {std::make_shared<test::TestGroup>(u"##Basics", std::vector<GroupItem>{})};
  // Built by hand and not through the harness, because the publisher and the observer have to be
  // in place before start().
  auto engine = std::make_shared<QuorvaneEngine>(harness.user, harness.builtins);
  // The constructor already hands the built-in groups to the user library as templates, before
  // anything is loaded.
  EXPECT_EQ(harness.user->templates, harness.builtins->groups);
  harness.user->groups = {std::make_shared<test::TestGroup>(u"G", std::vector<GroupItem>{})};
  auto publisher = std::make_shared<RecordingPublisher>(harness.user->events);
  engine->setGroupDataPublisher(publisher);
  const platform::NotificationCenter::Observation local =
      platform::NotificationCenter::defaultCenter().addObserver(
          String(GroupsChangedLocalNotification),
          [&](const platform::Notification&) { harness.user->events.push_back("local"); });

  engine->start();
  // The user library is loaded before anything is published, and both notices come last, so a
  // listener that reads the group data finds it written.
  EXPECT_EQ(harness.user->events,
            (std::vector<std::string>{"load", "builtin groups 1 ##Library", "user groups 1 ccleaners", "local",
                                      "posted"}));
  ASSERT_NE(engine->libraryGroup(), nullptr);
  EXPECT_EQ(engine->libraryGroup()->uuid(), u"##Library");

  // The name match reads the user cleaners' group as last published.
  harness.user->add(u"Later", {});
  EXPECT_EQ(engine->nameMatch(u"later"), std::nullopt);
  harness.user->events.clear();
  harness.user->changed();
  EXPECT_EQ(harness.user->events, (std::vector<std::string>{"user groups 1 ccleaners", "local", "posted"}));
  EXPECT_EQ(engine->nameMatch(u"later"), u"UUID-Later");

  // Data the publisher finds unchanged posts nothing, yet the name match sees the library's state.
  publisher->changed = false;
  harness.user->add(u"Quiet", {});
  harness.user->events.clear();
  harness.user->changed();
  EXPECT_EQ(harness.user->events, std::vector<std::string>{"user groups 1 ccleaners"});
  EXPECT_EQ(engine->nameMatch(u"quiet"), u"UUID-Quiet");
  publisher->changed = true;

  // Another library's notice is not this engine's; a gone engine hears nothing.
  test::TestUserLibrary other;
  other.changed();
  engine.reset();
  harness.user->changed();
  EXPECT_EQ(harness.user->events, std::vector<std::string>{"user groups 1 ccleaners"});
}

TEST(QuorvaneEngine, NamesNothingBeforeStart) {
  test::EngineHarness harness;
  harness.user->add(u"A", {append(u"a")});
  auto engine = std::make_shared<QuorvaneEngine>(harness.user, harness.builtins);
  harness.services->engine = engine;
  // Names are matched against the published group, which does not exist before start(); an early
  // call answers none.
  EXPECT_EQ(engine->nameMatch(u"A"), std::nullopt);
  engine->start();
  EXPECT_EQ(engine->nameMatch(u"a"), u"UUID-A");
}

TEST(QuorvaneEngine, BuildsOneRunnerPerCleanerPerClean) {
  test::EngineHarness harness;
  const String inner = harness.user->add(u"Inner", {append(u"i")});
  // Reaches the inner cleaner by uuid, by name and by uuid again; all three resolve to one cleaner
  // and share one cached runner, hence a single lookup.
  const String outer = harness.user->add(
      u"Outer", {applyAtom(u"UUID-Inner"), applyAtom(u"inner"), applyAtom(u"UUID-Inner")});
  harness.start();

  EXPECT_EQ(applyCleaner(u"", outer), u"iii");
  EXPECT_EQ(harness.user->lookups[inner], 1);
  // The cache lives for one outermost clean only.
  EXPECT_EQ(applyCleaner(u"", outer), u"iii");
  EXPECT_EQ(harness.user->lookups[inner], 2);
}

TEST(QuorvaneEngine, ALookupOutsideACleanKeepsNoStaleCleaner) {
  test::EngineHarness harness;
  const String uuid = harness.user->add(u"A", {append(u"old")});
  QuorvaneEngine& engine = harness.start();

  ASSERT_NE(engine.cachedLookup(uuid), nullptr);
  // Adding under the same name replaces the cleaner with the same uuid. No change is announced, so
  // the new text below cannot be owed to a library notice: the lookup outside a clean must not
  // have been kept.
  harness.user->add(u"A", {append(u"new")});  // the user edits the cleaner
  EXPECT_EQ(applyCleaner(u"", uuid), u"new");
}

TEST(QuorvaneEngine, ALibraryChangeDuringACleanShowsAtTheNextResolution) {
  test::EngineHarness harness;
  const String edited = harness.user->add(u"Edited", {append(u"old")});
  // Edits the library in the middle of a clean, between two applications of the edited cleaner.
  // The first application has cached its runner by then, and the notice must discard it.
  test::registerTestAction(u"test.edit", [&harness](UserBaseAction&, AttributedString&) {
    harness.user->add(u"Edited", {append(u"new")});
    harness.user->changed();
  });
  const String outer = harness.user->add(
      u"Outer", {applyAtom(u"UUID-Edited"), atom(u"test.edit"), applyAtom(u"UUID-Edited")});
  harness.start();

  EXPECT_EQ(applyCleaner(u"", outer), u"oldnew");
  // One lookup before the edit and one after it.
  EXPECT_EQ(harness.user->lookups[edited], 2);
}

TEST(QuorvaneEngine, UnknownTokenChangesNothingButIsCounted) {
  test::EngineHarness harness;
  harness.start();
  AttributedString text(u"a\r\nb");
  platform::Log::Capture log;
  cleanWith(text, u"nope");
  EXPECT_EQ(text.string(), u"a\r\nb");
  EXPECT_EQ(log.outLines(), std::vector<std::string>{"Action not defined: nope"});
  // Counted under the token as it was given, as there is no cleaner to take an identifier from.
  EXPECT_EQ(StatsManager::readStatistics().details.at(u"nope"), 1);
}

TEST(QuorvaneEngine, AThrowingActionLeavesNoTokenRunning) {
  test::EngineHarness harness;
  // Appends before it throws, so the exception arrives when the clean is well under way.
  const String uuid = harness.user->add(u"A", {append(u"a"), atom(u"test.throw")});
  harness.start();
  AttributedString text(u"x\r\ny");
  EXPECT_THROW(cleanWith(text, uuid), std::runtime_error);
  EXPECT_TRUE(harness.services->engine->actionTokenStack().empty());

  // The same cleaner runs again, and its text goes through the line endings afresh.
  harness.user->add(u"B", {record()});
  AttributedString next(u"p\r\nq");
  cleanWith(next, u"UUID-B");
  // Were the failed clean still taken as running, this one would count as nested and leave the
  // line endings alone, and the action would see "\r\n".
  EXPECT_EQ(recorded(), std::vector<String>{u"p\nq"});
  EXPECT_EQ(next.string(), u"p\r\nq");
}

TEST(QuorvaneEngine, CleanEntriesCopyAndKeepTextsPlain) {
  test::EngineHarness harness;
  const String uuid = harness.user->add(u"A", {append(u"!")});
  harness.start();

  const Attributes link{{AttributeName::Link, String(u"x")}};
  const AttributedString original(u"ab", link);
  // Returns a cleaned copy, whereas cleanWith changes the text it is given.
  const AttributedString cleaned = cleanedWith(original, uuid);
  EXPECT_EQ(original.string(), u"ab");
  EXPECT_EQ(cleaned.string(), u"ab!");
  EXPECT_EQ(applyCleaner(u"ab", uuid), u"ab!");

  const auto many = cleanedAttributedStrings({AttributedString(u"1"), AttributedString(u"2")}, uuid);
  ASSERT_EQ(many.size(), 2u);
  EXPECT_EQ(many[1].string(), u"2!");
}

TEST(QuorvaneEngine, ActionsSeeLineFeedsAndTheStyleComesBack) {
  test::EngineHarness harness;
  const String uuid = harness.user->add(u"A", {record()});
  harness.start();
  // The text is handled in the carriage-return style. Each "\r" becomes a line feed, so "\r\n"
  // reaches the action as two of them, and both are written back as "\r".
  EXPECT_EQ(applyCleaner(u"x\ry\r\nz", uuid), u"x\ry\r\rz");
  EXPECT_EQ(recorded(), std::vector<String>{u"x\ny\n\nz"});
}

TEST(QuorvaneEngine, NestedCleansShareTheOutermostLineEndings) {
  test::EngineHarness harness;
  harness.user->add(u"Inner", {record(), append(u"\nc")});
  harness.user->add(u"SetsCRLF", {atom(u"test.crlf")});
  const String outer = harness.user->add(u"Outer", {applyAtom(u"Inner"), record()});
  const String switching = harness.user->add(u"Switching", {applyAtom(u"SetsCRLF")});
  harness.start();

  // Inner sees "a\nb" and appends "\nc"; Outer then sees "a\nb\nc". Converting back at the end of
  // the nested clean would have shown "\r\n" to Outer's own action.
  EXPECT_EQ(applyCleaner(u"a\r\nb", outer), u"a\r\nb\r\nc");
  EXPECT_EQ(recorded(), (std::vector<String>{u"a\nb", u"a\nb\nc"}));
  // A style set inside a nested clean is the one the outermost clean writes.
  EXPECT_EQ(applyCleaner(u"a\nb", switching), u"a\r\nb");
}

TEST(StatsManager, CountsEveryClean) {
  test::EngineHarness harness;
  harness.builtins->add(u"#UPPERCASE", u"Upper", std::make_shared<Upper>());
  const String outer = harness.user->add(u"Outer", {applyAtom(u"#UPPERCASE")});
  harness.start();

  applyCleaner(u"abc", u"#UPPERCASE");
  // An empty text adds no bytes but still counts as a use: two uses, three bytes.
  applyCleaner(u"", u"#UPPERCASE");
  QuorvStatistics statistics = StatsManager::readStatistics();
  EXPECT_EQ(statistics.useCount, 2);
  EXPECT_EQ(statistics.bytesProcessed, 3);
  EXPECT_EQ(statistics.details, (std::map<String, int64_t, std::less<>>{{u"#UPPERCASE", 2}}));

  // A nested apply-cleaner counts its own clean, with the text it was given.
  applyCleaner(u"12345", outer);
  statistics = StatsManager::readStatistics();
  EXPECT_EQ(statistics.useCount, 4);
  // Both the outer clean and the nested one were given the five characters "12345", so each adds 5
  // to the 3 from before; the uses go from 2 to 4.
  EXPECT_EQ(statistics.bytesProcessed, 3 + 5 + 5);
  EXPECT_EQ(statistics.details.at(u"#UPPERCASE"), 3);
  EXPECT_EQ(harness.defaults->integer(u"StatsTotalCount"), 4);  // stored when the outer clean ended

  // A table of another shape starts again. Counts wait in memory until they are flushed.
  harness.defaults->set(u"StatsCleaners", Value(Value::Dictionary{{u"x", Value(u"y")}}));
  // A negative size adds nothing to the bytes, which stay at 13, but the use is counted.
  StatsManager::record(u"#T", -4);
  statistics = StatsManager::readStatistics();
  EXPECT_EQ(statistics.useCount, 5);
  EXPECT_EQ(statistics.bytesProcessed, 13);
  EXPECT_EQ(statistics.details, (std::map<String, int64_t, std::less<>>{{u"#T", 1}}));
  // Reading includes the counts still in memory, while the stored total remains 4 until the flush.
  EXPECT_EQ(harness.defaults->integer(u"StatsTotalCount"), 4);
  StatsManager::flush();
  EXPECT_EQ(harness.defaults->integer(u"StatsTotalCount"), 5);
  EXPECT_EQ(harness.defaults->dictionary(u"StatsCleaners"), (Value::Dictionary{{u"#T", Value(1)}}));
}

}  // namespace
}  // namespace qv
