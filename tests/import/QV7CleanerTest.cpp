/*
 * Tests the in-memory form of a version 4 cleaner: reading it from a dictionary, writing it back,
 * changing the parameters of an atom and changing its subroutines. The reading and writing tests
 * build their dictionaries with subroutine() and use FixedNames to supply the names that are
 * written as hints. The editing tests share a fixture that gives each of them a new cleaner with
 * two subroutines and counts the structure notifications, so that they can check both the change
 * and whether it was announced.
 */
#include <gtest/gtest.h>

#include <limits>

#include "import/QV7Cleaner.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

namespace qv {
namespace {

using Dictionary = Value::Dictionary;

// The "actions" key is written even when the list is empty.
Dictionary subroutine(String name, String uuid, Value::Array actions = {}) {
  return Dictionary{{u"name", std::move(name)}, {u"uuid", std::move(uuid)}, {u"actions", std::move(actions)}};
}

// Knows the single token #K and gives back any other token unchanged, so a test can tell a
// resolved hint from an unresolved one.
class FixedNames : public TokenNameLookup {
 public:
  String nameFor(const String& token) const override { return token == u"#K" ? String(u"Known") : token; }
  String tokenFor(const String& name) const override { return name; }
};

// Main is found by its name and not by its position. The other subroutines keep their order, and
// an entry that is not a dictionary is skipped, so four entries give main and a list of two.
TEST(QV7Cleaner, TakesTheSubroutineNamedMainWhereverItStands) {
  const Dictionary form{
      {u"version", int64_t{4}},
      {u"sub_list",
       Value::Array{subroutine(u"a", u"UA"), subroutine(u"main", u"UM"), Value(u"junk"), subroutine(u"b", u"UB")}},
  };
  const QV7Cleaner cleaner = QV7Cleaner::makeWithDictionary(form);
  EXPECT_EQ(cleaner.mainSubroutine.uuid, u"UM");
  ASSERT_EQ(cleaner.subList.size(), 2u);
  EXPECT_EQ(cleaner.subList[0].name, u"a");
  EXPECT_EQ(cleaner.subList[1].name, u"b");
  // Keys that are missing stay empty instead of taking the defaults of a new cleaner.
  EXPECT_EQ(cleaner.uuid, u"");
  EXPECT_EQ(cleaner.author, u"");
  EXPECT_EQ(cleaner.revision, 0);
}

// A form without "sub_list" does not leave the cleaner without a main routine, so code may use
// mainSubroutine without checking for it.
TEST(QV7Cleaner, WithoutSubroutinesKeepsTheEmptyMain) {
  const QV7Cleaner cleaner = QV7Cleaner::makeWithDictionary(Dictionary{{u"version", int64_t{4}}});
  EXPECT_EQ(cleaner.mainSubroutine.name, u"main");
  EXPECT_TRUE(cleaner.mainSubroutine.items.empty());
  EXPECT_TRUE(cleaner.subList.empty());
}

TEST(QV7Cleaner, RefusesAnotherVersionWithTwoLogLines) {
  platform::Log::Capture log;
  // Nothing is taken from a form of another version, not even its name or uuid; the caller gets a
  // new cleaner, and the log is where the refusal shows.
  const QV7Cleaner cleaner = QV7Cleaner::makeWithDictionary(
      Dictionary{{u"version", int64_t{5}}, {u"min_required", u"8.0"}, {u"name", u"N"}, {u"uuid", u"U"}});
  EXPECT_EQ(log.systemLines(), (std::vector<std::string>{"Encountered a dictionary with file version (5) is unknown",
                                                         "Marked as requiring: 8.0"}));
  EXPECT_NE(cleaner.uuid, u"U");  // the defaults of a new cleaner
  EXPECT_FALSE(cleaner.uuid.empty());
  EXPECT_NE(cleaner.name, u"N");
}

TEST(QV7Cleaner, ReadsAtomsAndWritesTheDictionaryForm) {
  const Dictionary atomForm{
      {u"identifier", u"quorvane.applycleaner"},
      {u"user_note", u"note"},
      {u"enabled", false},
      {u"collapsed", true},
      {u"show_note", true},
      {u"user_size", 12.5},
      {u"parameters", Dictionary{{u"cleaner_name", u"#K"}}},
  };
  // Several values are chosen to differ from what is written later: user_version 9 and
  // min_required 6.0 do not come back. The number 3 among the actions is no atom and is dropped,
  // which leaves one item.
  const Dictionary form{
      {u"version", int64_t{4}},
      {u"uuid", u"U"},
      {u"name", u"N"},
      {u"author", u"A"},
      {u"description", u"D"},
      {u"user_version", u"9"},
      {u"revision", int64_t{7}},
      {u"min_required", u"6.0"},
      {u"sub_list", Value::Array{subroutine(u"main", u"UM", {atomForm, Value(int64_t{3})})}},
  };
  const QV7Cleaner cleaner = QV7Cleaner::makeWithDictionary(form);
  ASSERT_EQ(cleaner.mainSubroutine.items.size(), 1u);
  const QV7ActionAtom& atom = cleaner.mainSubroutine.items[0];
  EXPECT_FALSE(atom.enabled);
  // The form stores "collapsed", the opposite of what expanded() returns.
  EXPECT_FALSE(atom.expanded());
  EXPECT_EQ(atom.userSize, 12.5);

  FixedNames names;
  Dictionary written = cleaner.dictionary(&names);
  // Written as 7.0 although the form that was read said 6.0.
  EXPECT_EQ(written.at(u"min_required"), Value(u"7.0"));
  EXPECT_EQ(written.at(u"user_version"), Value(u""));  // never read
  EXPECT_EQ(written.at(u"revision"), Value(int64_t{7}));
  // Copied so that the parameters can be checked and erased here while "written" stays whole for
  // the second round at the end.
  Dictionary writtenAtom = *written.at(u"sub_list").array()->at(0).find(u"actions")->array()->at(0).dictionary();
  EXPECT_EQ(writtenAtom.at(u"parameters"),
            Value(Dictionary{{u"cleaner_name", u"#K"}, {u"cleaner_name_hint", u"Known"}}));
  // The hint is written only: the atom keeps its own parameters, and reading it back is stable.
  EXPECT_EQ(atom.parameters.size(), 1u);
  writtenAtom.erase(u"parameters");
  EXPECT_EQ(writtenAtom, (Dictionary{{u"identifier", u"quorvane.applycleaner"},
                                     {u"user_note", u"note"},
                                     {u"enabled", false},
                                     {u"collapsed", true},
                                     {u"show_note", true},
                                     {u"user_size", 12.5}}));
  // Compared with the first output and not with the original form, which differs in min_required,
  // user_version and the hint. From the first output on, reading and writing change nothing.
  EXPECT_EQ(QV7Cleaner::makeWithDictionary(written).dictionary(&names), written);
}

// The hint is the lookup's answer, even if that is just the token again. Without a lookup no hint
// key is written.
TEST(QV7Cleaner, HintsAnUnknownTokenByItself) {
  QV7ActionAtom atom(u"quorvane.applycleaner.static", Dictionary{{u"cleaner_name", u"#NOPE"}});
  FixedNames names;
  EXPECT_EQ(atom.dictionary(&names).at(u"parameters").find(u"cleaner_name_hint")->stringOr(), u"#NOPE");
  EXPECT_EQ(atom.dictionary().at(u"parameters").find(u"cleaner_name_hint"), nullptr);
}

TEST(QV7Cleaner, EditsAnAtomsParameters) {
  QV7ActionAtom atom(u"quorvane.find", Dictionary{{u"a", int64_t{1}}, {u"b", u"B"}, {u"flag", u"1"}, {u"n", u"12"}});
  // Setting a null value removes the key instead of storing a null.
  atom.setParamValue(Value(), u"b");
  EXPECT_EQ(atom.namedParam(u"b"), nullptr);
  // Text is converted on reading: "1" counts as true and "12" as 12. Absent parameters read as
  // false and 0, so the getters alone cannot tell a missing value from a zero.
  EXPECT_TRUE(atom.boolValueParam(u"flag"));
  EXPECT_EQ(atom.integerValueParam(u"n"), 12);
  EXPECT_FALSE(atom.boolValueParam(u"absent"));
  EXPECT_EQ(atom.integerValueParam(u"absent"), 0);

  atom.renameParam(u"a", u"a");  // onto itself: the value stays
  EXPECT_EQ(*atom.namedParam(u"a"), Value(int64_t{1}));
  atom.renameParam(u"absent", u"a");  // nothing to move: "a" keeps its value
  EXPECT_EQ(*atom.namedParam(u"a"), Value(int64_t{1}));
  // The values move unconverted: "flag" now holds the integer 1 from "a" in place of its old text
  // "1", and "count" still holds the text "12".
  atom.renameParamKeys({{u"a", u"flag"}, {u"n", u"count"}});  // "flag" is replaced
  EXPECT_EQ(atom.parameters, (Dictionary{{u"flag", int64_t{1}}, {u"count", u"12"}}));

  atom.setBoolValue(true, u"on");
  atom.setIntegerValue(-4, u"size");
  // Naming a parameter that does not exist does not create it.
  atom.keepOnlyTheseParams({u"on", u"size", u"absent"});
  EXPECT_EQ(atom.parameters, (Dictionary{{u"on", true}, {u"size", int64_t{-4}}}));
  atom.clearNamedParam(u"on");
  EXPECT_EQ(atom.parameters, (Dictionary{{u"size", int64_t{-4}}}));
}

// Main and "other" both call "s", so a rename has to reach both places. The other two atoms must
// stay as they are: one has the same parameter but is no call of a subroutine, the other calls
// "t".
class QV7CleanerEditing : public testing::Test {
 protected:
  QV7CleanerEditing() {
    cleaner.mainSubroutine.items = {QV7ActionAtom(u"quorvane.run.gosub", {{u"subroutine_name", u"s"}})};
    QV7Subroutine caller(u"other");
    caller.items = {QV7ActionAtom(u"quorvane.run.gosub", {{u"subroutine_name", u"s"}}),
                    QV7ActionAtom(u"quorvane.run.workflow", {{u"subroutine_name", u"s"}}),
                    QV7ActionAtom(u"quorvane.run.gosub", {{u"subroutine_name", u"t"}})};
    // Tests refer to these by index: 0 is "s" and 1 is the caller.
    cleaner.subList = {QV7Subroutine(u"s"), std::move(caller)};
  }
  String calledBy(const QV7Subroutine& routine, size_t atom) const {
    return routine.items.at(atom).namedParam(u"subroutine_name")->stringOr();
  }

  QV7Cleaner cleaner;
  int posts = 0;
  // Declared last, so it is destroyed before the counter that its callback writes to.
  platform::NotificationCenter::Observation observation = platform::NotificationCenter::defaultCenter().addObserver(
      String(QV7CleanerStructureChangedNotification), [this](const platform::Notification&) { ++posts; });
};

// One rename changes the subroutine and its calls but posts only once, however many calls were
// updated.
TEST_F(QV7CleanerEditing, RenamesASubroutineAndEveryCallOfIt) {
  EXPECT_TRUE(cleaner.renameSubroutine(u"s", u"renamed"));
  EXPECT_EQ(cleaner.subList[0].name, u"renamed");
  EXPECT_EQ(calledBy(cleaner.mainSubroutine, 0), u"renamed");
  EXPECT_EQ(calledBy(cleaner.subList[1], 0), u"renamed");
  EXPECT_EQ(calledBy(cleaner.subList[1], 1), u"s");  // not a call
  EXPECT_EQ(calledBy(cleaner.subList[1], 2), u"t");
  EXPECT_EQ(posts, 1);

  // The name "main" is reserved in both directions: main cannot be renamed, and no other
  // subroutine can take its name. A refused rename returns false, changes nothing and posts
  // nothing.
  for (const auto& [from, to] : {std::pair(u"main", u"x"), std::pair(u"renamed", u"main")}) {
    EXPECT_FALSE(cleaner.renameSubroutine(from, to));
  }
  EXPECT_EQ(cleaner.subList[0].name, u"renamed");
  EXPECT_EQ(cleaner.mainSubroutine.name, u"main");
  EXPECT_EQ(posts, 1);
}

TEST_F(QV7CleanerEditing, FindsAddsAndRemovesSubroutines) {
  EXPECT_EQ(cleaner.subroutineWithName(u"main"), &cleaner.mainSubroutine);
  EXPECT_EQ(cleaner.subroutineWithName(u"other"), &cleaner.subList[1]);
  {
    platform::Log::Capture log;
    EXPECT_EQ(cleaner.subroutineWithName(u"none"), nullptr);
    EXPECT_EQ(log.systemLines(), std::vector<std::string>{"subroutineWithName:none failed."});
  }
  // Main comes first, followed by the two in subList.
  ASSERT_EQ(cleaner.allRoutinesArray().size(), 3u);
  EXPECT_EQ(cleaner.allRoutinesArray()[0], &cleaner.mainSubroutine);

  // With "sub" and "sub1" taken, the next free names are "sub2" and "sub3". Assigning the names
  // directly posts nothing, so the count of 2 comes from the two additions.
  cleaner.subList[0].name = u"sub";
  cleaner.subList[1].name = u"sub1";
  EXPECT_EQ(cleaner.addNewSubroutine().name, u"sub2");
  EXPECT_EQ(cleaner.addNewSubroutine().name, u"sub3");
  EXPECT_EQ(posts, 2);

  // Main cannot be removed, and the attempt is not announced.
  cleaner.removeSubroutineWithName(u"main");
  EXPECT_EQ(posts, 2);
  // The unknown name removes nothing but still posts, which is why the count rises by two. Two
  // subroutines plus two added less one removed leaves three.
  cleaner.removeSubroutineWithName(u"sub1");
  cleaner.removeSubroutineWithName(u"none");
  EXPECT_EQ(posts, 4);
  ASSERT_EQ(cleaner.subList.size(), 3u);
  EXPECT_EQ(cleaner.subList[1].name, u"sub2");
}

// New identifiers go to the cleaner and its further subroutines, while main keeps its own.
TEST_F(QV7CleanerEditing, RenewsIdentifiersAndRevision) {
  const String mainUuid = cleaner.mainSubroutine.uuid, subUuid = cleaner.subList[0].uuid, uuid = cleaner.uuid;
  cleaner.generateNewUUIDs();
  EXPECT_EQ(cleaner.mainSubroutine.uuid, mainUuid);
  EXPECT_NE(cleaner.subList[0].uuid, subUuid);
  EXPECT_NE(cleaner.uuid, uuid);

  cleaner.bumpRevision();
  EXPECT_EQ(cleaner.revision, 1);
  // At the largest value the revision stays where it is instead of overflowing.
  cleaner.revision = std::numeric_limits<int64_t>::max();
  cleaner.bumpRevision();
  EXPECT_EQ(cleaner.revision, std::numeric_limits<int64_t>::max());

  // Lowercasing must cover letters outside ASCII, such as Ü, as well.
  cleaner.name = u"Ünï Café";
  EXPECT_EQ(cleaner.nameNoCase(), u"ünï café");
}

}  // namespace
}  // namespace qv
