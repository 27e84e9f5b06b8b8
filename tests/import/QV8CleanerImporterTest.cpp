/*
 * Converts format-8 cleaner dictionaries and checks the current-format dictionary that comes out,
 * without running any cleaner. The work happens in the importer's constructor, and the result is
 * read through outDictionary(). Two helpers serve the tests on actions: one rebuilds the converted
 * flat action list into a tree, the other narrows that down to a single action. The tests go from
 * refusal and identity, through the renaming of single actions and keys, to changes that reshape
 * the tree, such as batch lists, macro lists and result modifiers.
 */
#include "import/QV8CleanerImporter.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/QVMatchModifierOptions.h"
#include "import/Format8Fixtures.h"
#include "platform/Log.h"

namespace qv {
namespace {

using test::action;
using test::cleaner8;
using test::dict;

// The converted root of a cleaner holding `actions`.
ActionAtomPtr convertedRoot(Value::Array actions, Value::Dictionary extra = {}) {
  // The converted actions are stored as a flat list, so they are unflattened before anything is
  // checked. The importer is a named local because the list is read from inside its dictionary,
  // which has to stay alive during the call.
  QV8CleanerImporter importer(cleaner8(std::move(actions), std::move(extra)));
  return QVActionAtom::unflattenWithList(*importer.outDictionary().at(u"actionList").array());
}

// Wraps one stored action in a cleaner and returns its converted form. A container gets a closing
// endlist, since the flat list marks the end of its children that way. The identifier is read
// before the action is moved into the list. Taking child 0 works because no core-list is passed,
// so no list atom comes first.
ActionAtomPtr convertedAtom(Value atom) {
  const bool container = QV9Identifier::isContainer(atom.find(u"identifier")->stringOr());
  Value::Array actions{std::move(atom)};
  if (container) actions.push_back(action(u"endlist"));
  return convertedRoot(std::move(actions))->children().at(0);
}

// A version stored as the text "5" is no integer and reads as 0, so the dictionary is refused. The
// importer then hands back its input, and quorvane8() is empty, which is how a caller can tell a
// refusal from a conversion.
TEST(QV8CleanerImporter, GivesBackARefusedDictionaryUnchanged) {
  const Value::Dictionary form = dict({{u"version", Value(u"5")}, {u"min-required", Value(u"8.0")}});
  // The capture has to exist before the importer, because the messages are logged during
  // construction.
  platform::Log::Capture log;
  const QV8CleanerImporter importer(form);
  EXPECT_EQ(importer.outDictionary(), form);
  EXPECT_FALSE(importer.quorvane8());
  EXPECT_EQ(log.outLines(), (std::vector<std::string>{"Encountered a dictionary with unknown file version: 0",
                                                      "Marked as requiring: '8.0'"}));
}

// Identity fields keep their keys, while the description moves to "comment" and a property that
// was not stored, here the version, comes out as empty text. Both version keys carry 6.
TEST(QV8CleanerImporter, CarriesTheIdentityOverAndCountsTheRevisionUp) {
  const QV8CleanerImporter importer(cleaner8(
      {}, dict({{u"core-properties", Value(dict({{u"author", Value(u"Ann")}, {u"description", Value(u"Desc")}}))}})));
  const Value::Dictionary& out = importer.outDictionary();
  EXPECT_EQ(out.at(u"fileVersion"), Value(6));
  EXPECT_EQ(out.at(u"version"), Value(6));
  EXPECT_EQ(out.at(u"min-required"), Value(u"9.0"));
  EXPECT_EQ(out.at(u"datatype"), Value(u"cleaner"));
  EXPECT_EQ(out.at(u"uuid"), Value(u"U-8"));
  EXPECT_EQ(out.at(u"name"), Value(u"Old"));
  EXPECT_EQ(out.at(u"revision"), Value(4));
  EXPECT_EQ(out.at(u"properties"),
            Value(dict({{u"author", Value(u"Ann")}, {u"comment", Value(u"Desc")}, {u"version", Value(u"")}})));
  // The converted dictionary is one the current reader takes.
  EXPECT_TRUE(QV9Cleaner::makeWithDictionary(&out, false));
}

// A missing revision counts as 0 and so becomes 1. The largest 64-bit integer has no successor,
// and adding 1 would overflow, so it is kept as it is.
TEST(QV8CleanerImporter, ARevisionEitherStartsAt1OrStaysAtTheLargestInteger) {
  Value::Dictionary noRevision = cleaner8({});
  noRevision.erase(u"revision");
  EXPECT_EQ(QV8CleanerImporter(noRevision).outDictionary().at(u"revision"), Value(1));
  const int64_t largest = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(QV8CleanerImporter(cleaner8({}, dict({{u"revision", Value(largest)}}))).outDictionary().at(u"revision"),
            Value(largest));
}

// The same dictionary is converted twice to show that the uuid is made anew for each conversion
// and not derived from the content. 36 is the length of a uuid in text form, 32 hex digits and 4
// hyphens. A missing name becomes empty text and is not an error.
TEST(QV8CleanerImporter, ARecordWithoutAUuidGetsAFreshOne) {
  Value::Dictionary form = cleaner8({});
  form.erase(u"uuid");
  form.erase(u"name");
  const QV8CleanerImporter first(form);
  const QV8CleanerImporter second(form);
  const String uuid = first.outDictionary().at(u"uuid").stringOr();
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_NE(uuid, second.outDictionary().at(u"uuid").stringOr());
  EXPECT_EQ(first.outDictionary().at(u"name"), Value(u""));
}

// Several old identifiers fold into one current identifier plus a parameter: prefix and suffix
// become option 0 and 1, left, right and middle characters become cmd 0, 1 and 2. The font flags
// fold into one code: 1 for plain or no flag set, 2 for bold, 3 for italic, 4 for both, and plain
// wins over bold. Sort direction 1 means reversed, and 2 does not.
TEST(QV8CleanerImporter, RewritesEachActionIntoTheCurrentVocabulary) {
  const struct {
    Value atom;
    StringView identifier;
    Value::Dictionary parameters;
  } cases[] = {
      {action(u"find.batch"), u"find", dict({{u"list_name", Value(u"List 1")}, {u"createlinks", Value(false)}})},
      // A stored list name loses against the cleaner's list.
      {action(u"find.batch.assignlinks", dict({{u"list-name", Value(u"Mine")}})), u"find.assignlinks",
       dict({{u"list_name", Value(u"List 1")}, {u"createlinks", Value(true)}})},
      {action(u"line.prefix.add", dict({{u"text-value", Value(u"> ")}})), u"line.addto",
       dict({{u"option", Value(0)}, {u"text", Value(u"> ")}})},
      {action(u"line.prefix.remove"), u"line.removefrom", dict({{u"option", Value(0)}})},
      {action(u"line.suffix.add"), u"line.addto", dict({{u"option", Value(1)}})},
      {action(u"line.suffix.remove"), u"line.removefrom", dict({{u"option", Value(1)}})},
      {action(u"text.leftchars"), u"text.substring", dict({{u"cmd", Value(0)}})},
      {action(u"text.rightchars"), u"text.substring", dict({{u"cmd", Value(1)}})},
      {action(u"text.midchars", dict({{u"start-pos", Value(3)}, {u"count", Value(2)}})), u"text.substring",
       dict({{u"cmd", Value(2)}, {u"start", Value(3)}, {u"count", Value(2)}})},
      {action(u"style.text.font", dict({{u"font-plain", Value(true)}, {u"font-bold", Value(true)}})), u"style.text.font",
       dict({{u"font_typeface", Value(1)}})},
      {action(u"style.text.font", dict({{u"font-bold", Value(true)}, {u"font-italic", Value(true)}})),
       u"style.text.font", dict({{u"font_typeface", Value(4)}})},
      // The code written wins over a stored "font-typeface"; a stored 1 reads as true.
      {action(u"style.text.font", dict({{u"font-bold", Value(1)}, {u"font-typeface", Value(3)}})), u"style.text.font",
       dict({{u"font_typeface", Value(2)}})},
      {action(u"if.match.font", dict({{u"font-italic", Value(true)}, {u"font-size", Value(12)}})), u"if.match.font",
       dict({{u"font_typeface", Value(3)}, {u"font_size", Value(12)},
             {u"result_modifier_options", Value(QVMatchModifierOptions().dictionary())}})},
      {action(u"style.text.font", dict({{u"font-bold", Value(u"yes")}})), u"style.text.font",
       dict({{u"font_typeface", Value(1)}})},
      {action(u"line.sort", dict({{u"direction", Value(2)}})), u"line.sort", dict({{u"reversed", Value(false)}})},
      {action(u"line.sort", dict({{u"direction", Value(1)}})), u"line.sort", dict({{u"reversed", Value(true)}})},
      {action(u"style.backcolor", dict({{u"hexcolor", Value(u"#FF0000")}})), u"style.text.backcolor",
       dict({{u"hexcolor", Value(u"#FF0000")}})},
      {action(u"runtime.applymacro"), u"runtime.applymacro", dict({{u"name", Value(u"??")}})},
      {action(u"runtime.applymacro", dict({{u"group-name", Value(u"G")}, {u"group-uuid", Value(u"GU")}})),
       u"runtime.applymacro", dict({{u"name", Value(u"G")}})},
      {action(u"runtime.applymacro", dict({{u"macro-name", Value(u"M")}, {u"macro-uuid", Value(u"MU")}})),
       u"runtime.applymacro", dict({{u"name", Value(u"M")}, {u"uuid", Value(u"MU")}})},
      // Keys are rewritten, values (and the keys inside them) are not.
      {action(u"find", dict({{u"match-case", Value(true)},
                             {u"result-pattern", Value(u"$1")},
                             {u"regex-options", Value(dict({{u"a-b", Value(1)}}))}})),
       u"find",
       dict({{u"match_case", Value(true)}, {u"pattern", Value(u"$1")}, {u"regex_options", Value(dict({{u"a-b", Value(1)}}))}})},
      {action(u"text.wrap", dict({{u"wrap-amount", Value(72)}})), u"text.wrap", dict({{u"wrap_amount", Value(72)}})},
  };
  // The whole parameter dictionary is compared, not single keys, so an old key left behind or an
  // extra one added fails as well.
  for (const auto& [atom, identifier, parameters] : cases) {
    const ActionAtomPtr converted = convertedAtom(atom);
    EXPECT_EQ(converted->identifier(), identifier) << toUtf8(atom.find(u"identifier")->stringOr());
    EXPECT_EQ(converted->parameters(), parameters) << toUtf8(atom.find(u"identifier")->stringOr());
  }
}

TEST(QV8CleanerImporter, PutsTheBatchListFirstAndPointsEveryBatchFindAtIt) {
  const ActionAtomPtr root = convertedRoot({action(u"find.batch"), action(u"find.batch")},
                                           dict({{u"core-list", Value(test::batchList({{u"x", u"y"}}))}}));
  // Two finds went in and three atoms come out, because the stored list becomes an atom of its
  // own. It stands first so that the list is defined before the finds that name it.
  ASSERT_EQ(root->children().size(), 3u);
  EXPECT_EQ(root->children()[0]->identifier(), u"runtime.definelist");
  EXPECT_EQ(root->children()[0]->stringParamWithKey(u"list_name"), u"List 1");
  EXPECT_EQ(buildCCBatchList(*root->children()[0]).list.at(0).columnA, u"x");
  for (size_t index : {1, 2}) EXPECT_EQ(root->children()[index]->stringParamWithKey(u"list_name"), u"List 1");
}

// Old macro lists had no name or uuid of their own here, so the group receives both. The macro
// keeps its stored name under the new key and gains a uuid, and its children stay nested below it.
TEST(QV8CleanerImporter, MakesMacroListsIntoGroupsAndGivesMacrosAUuid) {
  const ActionAtomPtr root = convertedRoot({
      action(u"runtime.macrolist"),
      action(u"runtime.macro", dict({{u"macro-name", Value(u"Tidy")}})),
      action(u"text.wrap"),
      action(u"endlist"),
      action(u"endlist"),
  });
  const ActionAtomPtr& group = root->children().at(0);
  EXPECT_EQ(group->identifier(), u"runtime.group");
  // The name has a small "l" here, while QV9CleanerImporter names its groups "Macro List".
  EXPECT_EQ(group->stringParamWithKey(u"name"), u"Macro list");
  EXPECT_EQ(group->stringParamWithKey(u"uuid").size(), 36u);
  const ActionAtomPtr& macro = group->children().at(0);
  EXPECT_EQ(macro->stringParamWithKey(u"name"), u"Tidy");
  EXPECT_EQ(macro->stringParamWithKey(u"uuid").size(), 36u);
  EXPECT_FALSE(macro->paramValueForKey(u"macro-name"));
  EXPECT_EQ(macro->children().at(0)->identifier(), u"text.wrap");
}

// The skip and invert entries are direct children of the first conditional, so they turn into its
// options and vanish as atoms. That leaves the group as its only child. The limit inside the group
// is one level too deep to be folded, so the expected options hold no limit of 5.
TEST(QV8CleanerImporter, FoldsTheResultModifiersOfAConditionalIntoItsOptions) {
  const ActionAtomPtr root = convertedRoot({
      action(u"if.match.text", dict({{u"find", Value(u"a")}})),
      action(u"modify.results.skip", dict({{u"modifier-count", Value(2)}})),
      action(u"modify.results.invert"),
      action(u"runtime.group"),
      action(u"modify.results.limit", dict({{u"modifier-count", Value(5)}})),
      action(u"endlist"),
      action(u"endlist"),
      action(u"if.match.attribute"),
      action(u"endlist"),
      action(u"modify.results.limit"),
  });
  const ActionAtomPtr& conditional = root->children().at(0);
  QVMatchModifierOptions expected;
  expected.invertMatch = true;
  expected.skipMatches = 2;
  EXPECT_EQ(conditional->parameters().at(u"result_modifier_options"), Value(expected.dictionary()));
  ASSERT_EQ(conditional->children().size(), 1u);
  // A modifier deeper than a direct child, or outside any conditional, stays.
  EXPECT_EQ(conditional->children()[0]->children().at(0)->identifier(), u"modify.results.limit");
  // The modifier that stays is still converted like other actions: its key "modifier-count" now
  // has an underscore.
  EXPECT_EQ(conditional->children()[0]->children().at(0)->intParamWithKey(u"modifier_count"), 5);
  // A conditional without modifiers still gets the options parameter, filled with the defaults.
  EXPECT_EQ(root->children().at(1)->parameters().at(u"result_modifier_options"),
            Value(QVMatchModifierOptions().dictionary()));
  EXPECT_EQ(root->children().at(2)->identifier(), u"modify.results.limit");
}

// Each hyphen becomes an underscore, so "a--b" gives "a__b", and a few keys are then shortened.
// "text_value" becomes "text" just as "text-value" does, so the shortening does not depend on a
// hyphen in the stored key. Keys without a hyphen or a short form, and the empty key, pass through
// unchanged.
TEST(QV8CleanerImporter, RewritesParameterKeys) {
  const struct {
    StringView stored, converted;
  } cases[] = {{u"match-case", u"match_case"}, {u"text-value", u"text"}, {u"start-pos", u"start"},
               {u"result-pattern", u"pattern"}, {u"text_value", u"text"}, {u"hexcolor", u"hexcolor"},
               {u"a--b", u"a__b"}, {u"", u""}};
  for (const auto& [stored, converted] : cases) {
    EXPECT_EQ(QV8CleanerImporter::convertedParameterKey(stored), converted) << toUtf8(stored);
  }
}

}  // namespace
}  // namespace qv
