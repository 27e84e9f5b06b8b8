/*
 * Reads format-8 dictionaries into a cleaner object while keeping the old vocabulary, the step
 * before any renaming. QV8Cleaner::make either refuses the dictionary and logs why, or returns a
 * cleaner whose missing fields have defaults. The stored flat action list is kept in
 * coreActionList and also rebuilt into a tree under coreAction. A stored batch list becomes a
 * separate atom outside that tree.
 */
#include "import/QV8Cleaner.h"

#include <gtest/gtest.h>

#include "import/Format8Fixtures.h"
#include "platform/Log.h"

namespace qv {
namespace {

using test::action;
using test::cleaner8;
using test::dict;

// A version that is absent or not an integer is reported as 0, so the text "5" and an empty
// dictionary log the same first line. A missing min-required shows as empty quotes.
TEST(QV8Cleaner, RefusesEveryVersionButTheInteger5WithTwoLines) {
  const struct {
    Value::Dictionary form;
    std::vector<std::string> lines;
  } cases[] = {
      {dict({{u"version", Value(u"5")}, {u"min-required", Value(u"8.0")}}),
       {"Encountered a dictionary with unknown file version: 0", "Marked as requiring: '8.0'"}},
      {dict({{u"version", Value(6)}}), {"Encountered a dictionary with unknown file version: 6", "Marked as requiring: ''"}},
      {dict({}), {"Encountered a dictionary with unknown file version: 0", "Marked as requiring: ''"}},
  };
  for (const auto& [form, lines] : cases) {
    // A new capture for each case keeps the lines of one refusal out of the next comparison.
    platform::Log::Capture log;
    EXPECT_FALSE(QV8Cleaner::make(form));
    EXPECT_EQ(log.outLines(), lines);
  }
}

// Wrongly typed values are treated like missing ones: the text "7" gives revision 0, not 7.
// Without an action list there is still a root atom, so callers can use coreAction without a null
// check.
TEST(QV8Cleaner, ReadsIdentityAndPropertiesWithTheirDefaults) {
  const Value::Dictionary form = dict({
      {u"version", Value(5)},
      {u"uuid", Value(u"U1")},
      {u"revision", Value(u"7")},  // text is no integer
      {u"core-properties", Value(dict({{u"author", Value(u"Ann")},
                                      {u"description", Value(u"Does things")},
                                      {u"revision", Value(9)}}))},
  });
  const std::optional<QV8Cleaner> cleaner = QV8Cleaner::make(form);
  ASSERT_TRUE(cleaner);
  EXPECT_EQ(cleaner->uuid, u"U1");
  EXPECT_EQ(cleaner->name, u"");
  EXPECT_EQ(cleaner->revision, 0);
  EXPECT_EQ(cleaner->info.revision, 0);  // the top-level revision, not the properties' own
  EXPECT_EQ(cleaner->info.author, u"Ann");
  EXPECT_EQ(cleaner->info.comment, u"Does things");
  EXPECT_FALSE(cleaner->batchListAtom);
  EXPECT_TRUE(cleaner->coreActionList.empty());
  EXPECT_EQ(cleaner->coreAction->identifier(), u"cleaner.actions");
  EXPECT_FALSE(cleaner->coreAction->hasChildren());
  EXPECT_TRUE(cleaner->coreAction->showChildren());

  // One entry that is no dictionary spoils the whole list.
  Value::Dictionary mixed = cleaner8({action(u"text.wrap")});
  mixed[u"core-actionlist"].array()->push_back(Value(u"text"));
  // Making the cleaner still succeeds. Only the actions are dropped, including the valid
  // text.wrap, so the root ends up without children.
  const std::optional<QV8Cleaner> spoilt = QV8Cleaner::make(mixed);
  EXPECT_TRUE(spoilt->coreActionList.empty());
  EXPECT_FALSE(spoilt->coreAction->hasChildren());
}

// Children can be stored inside an action or follow it in the flat list up to the endlist, and one
// container may use both ways. The nested ones come first, so text.wrap stands before text.quote.
TEST(QV8Cleaner, HonoursBothNestedAndFlatChildren) {
  Value::Dictionary form = cleaner8({
      action(u"if.match.text", {}, {action(u"text.wrap")}),
      action(u"text.quote", dict({{u"quote-level", Value(2)}})),
      action(u"endlist"),
  });
  // A leading atom outside every container is lost in the rebuild.
  form[u"core-actionlist"].array()->insert(form[u"core-actionlist"].array()->begin(), action(u"cleaner.root"));
  const std::optional<QV8Cleaner> cleaner = QV8Cleaner::make(form);
  ASSERT_TRUE(cleaner);
  EXPECT_EQ(cleaner->coreActionList.size(), 6u);
  const ActionAtomPtr& root = cleaner->coreAction;
  ASSERT_EQ(root->children().size(), 1u);
  const ActionAtomPtr& conditional = root->children()[0];
  ASSERT_EQ(conditional->children().size(), 2u);
  EXPECT_EQ(conditional->children()[0]->identifier(), u"text.wrap");  // stored inside the action
  EXPECT_EQ(conditional->children()[1]->identifier(), u"text.quote");  // appended by the flat order
  // The format mark must reach every atom of the tree, nested ones included, because the keys are
  // still the old ones with hyphens.
  for (const ActionAtomPtr& atom : root->allAtoms()) {
    EXPECT_EQ(atom->atomFormat(), ActionAtomFormat::Version8) << toUtf8(atom->identifier());
  }
  EXPECT_EQ(conditional->children()[1]->intParamWithKey(u"quote-level"), 2);  // keys kept as stored
}

TEST(QV8Cleaner, ReadsTheFlagsOfAnActionWithTheirDefaults) {
  // The cleaner is gone once the lambda returns, so the atom is kept alive by the returned pointer
  // alone.
  const ActionAtomPtr plain = [] {
    const std::optional<QV8Cleaner> cleaner = QV8Cleaner::make(cleaner8({action(u"text.wrap")}));
    return cleaner->coreAction->children().at(0);
  }();
  EXPECT_TRUE(plain->enabled());
  EXPECT_TRUE(plain->showDetails());
  EXPECT_FALSE(plain->showChildren());
  EXPECT_EQ(plain->comment(), u"");

  Value flagged = action(u"text.wrap");
  // Inserting does not replace a key that is already there, so these flags only take effect as
  // long as action() does not store them itself.
  flagged.dictionary()->insert({{u"enabled", Value(0)},  // a stored 0 reads as false
                                {u"show-details", Value(false)},
                                {u"show-contained", Value(true)},
                                {u"user-note", Value(u"note")},
                                {u"custom-title", Value(u"Title")}});
  const std::optional<QV8Cleaner> cleaner = QV8Cleaner::make(cleaner8({flagged}));
  const ActionAtomPtr& atom = cleaner->coreAction->children().at(0);
  EXPECT_FALSE(atom->enabled());
  EXPECT_FALSE(atom->showDetails());
  EXPECT_TRUE(atom->showChildren());
  EXPECT_EQ(atom->comment(), u"note");
  EXPECT_EQ(atom->customTitle(), u"Title");
}

// Unlike the actions of the tree, this atom is made in the current format straight away, with the
// key "list_name" and the version 9 mark. Its rows are read back with buildCCBatchList.
TEST(QV8Cleaner, MakesTheListAtomOnlyForAListWithRowsAndNamesIt) {
  const std::optional<QV8Cleaner> withRows =
      QV8Cleaner::make(cleaner8({}, dict({{u"core-list", Value(test::batchList({{u"a", u"b"}}))}})));
  ASSERT_TRUE(withRows->batchListAtom);
  EXPECT_EQ(withRows->batchListAtom->identifier(), u"runtime.definelist");
  EXPECT_EQ(withRows->batchListAtom->stringParamWithKey(u"list_name"), u"List 1");
  EXPECT_EQ(withRows->batchListAtom->atomFormat(), ActionAtomFormat::Version9);
  EXPECT_EQ(buildCCBatchList(*withRows->batchListAtom).list.at(0).columnB, u"b");

  // A list that is stored but has no rows counts as no list, so callers must expect a null
  // batchListAtom.
  const std::optional<QV8Cleaner> noRows =
      QV8Cleaner::make(cleaner8({}, dict({{u"core-list", Value(test::batchList({}))}})));
  EXPECT_FALSE(noRows->batchListAtom);
}

}  // namespace
}  // namespace qv
