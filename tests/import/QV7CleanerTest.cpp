#include <gtest/gtest.h>

#include "import/QV7Cleaner.h"
#include "platform/Log.h"

namespace qv {
namespace {

using Dictionary = Value::Dictionary;

Dictionary subroutine(String name, String uuid, Value::Array actions = {}) {
  return Dictionary{{u"name", std::move(name)}, {u"uuid", std::move(uuid)}, {u"actions", std::move(actions)}};
}

class FixedNames : public TokenNameLookup {
 public:
  String nameFor(const String& token) const override { return token == u"#K" ? String(u"Known") : token; }
  String tokenFor(const String& name) const override { return name; }
};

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

TEST(QV7Cleaner, WithoutSubroutinesKeepsTheEmptyMain) {
  const QV7Cleaner cleaner = QV7Cleaner::makeWithDictionary(Dictionary{{u"version", int64_t{4}}});
  EXPECT_EQ(cleaner.mainSubroutine.name, u"main");
  EXPECT_TRUE(cleaner.mainSubroutine.items.empty());
  EXPECT_TRUE(cleaner.subList.empty());
}

TEST(QV7Cleaner, RefusesAnotherVersionWithTwoLogLines) {
  platform::Log::Capture log;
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
  EXPECT_FALSE(atom.expanded());
  EXPECT_EQ(atom.userSize, 12.5);

  FixedNames names;
  Dictionary written = cleaner.dictionary(&names);
  EXPECT_EQ(written.at(u"min_required"), Value(u"7.0"));
  EXPECT_EQ(written.at(u"user_version"), Value(u""));  // never read
  EXPECT_EQ(written.at(u"revision"), Value(int64_t{7}));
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
  EXPECT_EQ(QV7Cleaner::makeWithDictionary(written).dictionary(&names), written);
}

TEST(QV7Cleaner, HintsAnUnknownTokenByItself) {
  QV7ActionAtom atom(u"quorvane.applycleaner.static", Dictionary{{u"cleaner_name", u"#NOPE"}});
  FixedNames names;
  EXPECT_EQ(atom.dictionary(&names).at(u"parameters").find(u"cleaner_name_hint")->stringOr(), u"#NOPE");
  EXPECT_EQ(atom.dictionary().at(u"parameters").find(u"cleaner_name_hint"), nullptr);
}

}  // namespace
}  // namespace qv
