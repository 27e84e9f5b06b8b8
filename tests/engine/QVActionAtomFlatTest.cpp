/*
 * Checks the conversion between a tree of atoms and the flat list in which an endlist atom closes
 * each container, then the tree queries and the uuid handling. Flattening copies atoms in
 * pre-order; unflattening links the very atoms it is given, so they may have children afterwards.
 * unflatteningDropsActions must give the same answer from dictionary forms alone, and several
 * tests run it beside the real conversion. Lists that yield no tree must leave exactly one log
 * line, which a capture started just before the call collects.
 */
#include <gtest/gtest.h>

#include "engine/QVActionAtom.h"
#include "platform/Log.h"

namespace qv {
namespace {

const String UnflattenLine = u"unflattenActionAtomList: List did not start with a container action\n ";

ActionAtomPtr atom(StringView identifier, ActionAtomList children = {}) {
  ActionAtomPtr result = QVActionAtom::make(identifier);
  for (ActionAtomPtr& child : children) result->addChild(std::move(child));
  return result;
}

// cleaner.actions { A, runtime.group { B } }
ActionAtomPtr sampleTree() {
  return atom(u"cleaner.actions", {atom(u"A"), atom(u"runtime.group", {atom(u"B")})});
}

std::vector<String> identifiers(const ActionAtomList& list) {
  std::vector<String> result;
  for (const ActionAtomPtr& item : list) result.push_back(item->identifier());
  return result;
}

ActionAtomList list(std::initializer_list<StringView> ids) {
  ActionAtomList result;
  for (StringView id : ids) result.push_back(QVActionAtom::make(id));
  return result;
}

// The dictionary forms of `items`, for the check that needs no atoms.
Value::Array forms(const ActionAtomList& items) {
  Value::Array result;
  for (const ActionAtomPtr& item : items) result.emplace_back(item->dictionary());
  return result;
}

// The two closers at the end belong to runtime.group and then cleaner.actions, innermost first. An
// empty container still gets its closer, since without it the reader would take what follows as
// its children; a plain atom gets none.
TEST(FlatAtomList, FlattensInPreOrderClosingEachContainer) {
  ActionAtomPtr tree = sampleTree();
  EXPECT_EQ(identifiers(tree->flatten()),
            (std::vector<String>{u"cleaner.actions", u"A", u"runtime.group", u"B", u"endlist",
                                 u"endlist"}));
  EXPECT_EQ(identifiers(atom(u"runtime.repeat")->flatten()),
            (std::vector<String>{u"runtime.repeat", u"endlist"}));
  EXPECT_EQ(identifiers(atom(u"find")->flatten()), (std::vector<String>{u"find"}));
}

TEST(FlatAtomList, StoredFormRoundTripsTheTree) {
  ActionAtomPtr tree = sampleTree();
  tree->children()[1]->setComment(u"group note");
  tree->children()[1]->children()[0]->setParamValue(Value(u"x"), u"find");

  Value::Array stored = tree->flattenAction();
  ASSERT_EQ(stored.size(), 6u);
  for (const Value& item : stored) EXPECT_EQ(item.find(u"children"), nullptr);
  EXPECT_EQ(stored[5], Value(QVActionAtom::make(u"endlist")->dictionary()));

  ActionAtomPtr read = QVActionAtom::unflattenWithList(stored);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, *tree);
}

// The flat list holds childless copies, so editing it can't reach the tree. flat[1] is the copy of
// A, and flat[0] the copy of the root, whose nesting now lives only in the order of the list.
TEST(FlatAtomList, FlatteningCopies) {
  ActionAtomPtr tree = sampleTree();
  ActionAtomList flat = tree->flatten();
  flat[1]->setComment(u"changed");
  EXPECT_EQ(tree->children()[0]->comment(), u"");
  EXPECT_FALSE(flat[0]->hasChildren());
}

// Each top-level container that closes replaces the one before it as the result. In the second row
// cleaner.data closes first, then runtime.group takes its place and cleaner.data is lost, so
// dropped is true. Plain atoms outside a container are lost too, like A in the third row and X in
// the fourth.
TEST(FlatAtomList, UnflattenKeepsTheLastClosedTopLevelContainer) {
  struct Case {
    std::initializer_list<StringView> items;
    StringView root;
    std::vector<String> rootChildren;
    bool dropped;  // stray closers alone lose nothing
  };
  const Case cases[] = {
      {{u"cleaner.actions", u"A", u"endlist"}, u"cleaner.actions", {u"A"}, false},
      {{u"cleaner.data", u"endlist", u"runtime.group", u"endlist"}, u"runtime.group", {}, true},
      {{u"A", u"cleaner.actions", u"endlist"}, u"cleaner.actions", {}, true},
      {{u"cleaner.actions", u"endlist", u"X", u"endlist"}, u"cleaner.actions", {}, true},
      {{u"endlist", u"cleaner.actions", u"A", u"endlist", u"endlist"}, u"cleaner.actions", {u"A"}, false},
      // A container left open at the end is discarded.
      {{u"cleaner.actions", u"A", u"endlist", u"runtime.group", u"B"}, u"cleaner.actions", {u"A"}, true},
  };
  for (const Case& c : cases) {
    bool dropped = false;
    // A new list is built for each of the two calls, because this one links the atoms it gets and
    // the forms below must come from childless ones.
    ActionAtomPtr root = QVActionAtom::unflattenWithAtomlist(list(c.items), &dropped);
    ASSERT_NE(root, nullptr) << toUtf8(c.root);
    EXPECT_EQ(root->identifier(), c.root);
    EXPECT_EQ(identifiers(root->children()), c.rootChildren);
    EXPECT_EQ(dropped, c.dropped) << toUtf8(c.root);
    EXPECT_EQ(QVActionAtom::unflatteningDropsActions(forms(list(c.items))), c.dropped) << toUtf8(c.root);
  }
}

TEST(FlatAtomList, TwoTopLevelContainersGiveTheSecond) {
  ActionAtomPtr first = atom(u"cleaner.actions");
  first->setComment(u"R1");
  ActionAtomPtr second = atom(u"cleaner.actions");
  second->setComment(u"R2");
  ActionAtomPtr root = QVActionAtom::unflattenWithAtomlist(
      {first, QVActionAtom::make(u"endlist"), second, QVActionAtom::make(u"endlist")});
  // Pointers are compared, so the result must be the atom passed in and not an equal copy.
  EXPECT_EQ(root, second);
}

TEST(FlatAtomList, ListWithoutAClosedContainerGivesNoneAndOneLogLine) {
  // No item here closes a container: the list is empty, has no container, leaves it open, or, in
  // the last one, has a plain Endlist, since letter case counts, before a closer with nothing to
  // close.
  for (auto items : {list({}), list({u"find"}), list({u"cleaner.actions", u"A"}),
                     list({u"Endlist", u"endlist"})}) {
    // The line describes the list as it was given, each atom once.
    String expected = UnflattenLine;
    // Collected before the call, while no atom has children; a description includes the children,
    // so A would come twice if it were already attached to cleaner.actions.
    for (const ActionAtomPtr& item : items) expected += item->description();
    platform::Log::Capture log;
    bool dropped = false;
    EXPECT_EQ(QVActionAtom::unflattenWithAtomlist(items, &dropped), nullptr);
    EXPECT_EQ(log.systemLines(), std::vector<std::string>{toUtf8(expected)});
    EXPECT_EQ(dropped, !items.empty());  // every list here but the empty one held an action
    EXPECT_EQ(QVActionAtom::unflatteningDropsActions(forms(items)), dropped);
  }
}

TEST(FlatAtomList, LogLineOfAnUnclosedListGrowsWithTheListOnly) {
  // Nested groups closed inside a top-level container that is not: described with their
  // children, each atom would be written once per group above it, megabytes for a list of a few
  // hundred atoms (a small imported file holds thousands).
  ActionAtomList items{QVActionAtom::make(u"cleaner.actions")};
  for (int i = 0; i < 300; ++i) items.push_back(QVActionAtom::make(u"runtime.group"));
  // These close the 300 groups only, which leaves cleaner.actions open and so gives no result.
  for (int i = 0; i < 300; ++i) items.push_back(QVActionAtom::make(u"endlist"));
  platform::Log::Capture log;
  EXPECT_EQ(QVActionAtom::unflattenWithAtomlist(items), nullptr);
  ASSERT_EQ(log.systemLines().size(), 1u);
  // One line per atom for 601 atoms: 16 bytes for the root and 300 times 22 for a group and its
  // closer, 6616 in all.
  const size_t described = std::string("cleaner.actions\n").size() + 300 * std::string("runtime.group\nendlist\n").size();
  EXPECT_EQ(log.systemLines()[0].size(), toUtf8(UnflattenLine).size() + described);
}

// find is no container, so the reader opens no level for it and B, next in the flat list, lands
// beside it. Both atoms survive, only the nesting is lost.
TEST(FlatAtomList, PlainAtomWithChildrenComesBackAsSiblings) {
  ActionAtomPtr tree = atom(u"cleaner.actions", {atom(u"find", {atom(u"B")})});
  ActionAtomPtr read = QVActionAtom::unflattenWithList(tree->flattenAction());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(identifiers(read->children()), (std::vector<String>{u"find", u"B"}));
}

TEST(FlatAtomList, DropsContainersNestedPastTheDepthLimit) {
  const int depth = QVActionAtom::MaxChildDepth + 3;
  ActionAtomList items;
  for (int level = 0; level < depth; ++level) items.push_back(QVActionAtom::make(u"runtime.group"));
  items.push_back(QVActionAtom::make(u"find"));
  for (int level = 0; level < depth; ++level) items.push_back(QVActionAtom::make(u"endlist"));

  // Runs before the capture starts and before the atoms are linked, so it sees the flat forms and
  // can't add to the log count.
  EXPECT_TRUE(QVActionAtom::unflatteningDropsActions(forms(items)));
  platform::Log::Capture log;
  bool dropped = false;
  ActionAtomPtr root = QVActionAtom::unflattenWithAtomlist(items, &dropped);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(dropped);
  EXPECT_EQ(root, items[0]);  // the closers of the dropped containers were not taken for others
  int levels = 1;
  for (const QVActionAtom* level = root.get(); level->hasChildren();
       level = level->children()[0].get()) {
    ++levels;
  }
  // A find moved up into the deepest kept group would make this one more, so the content of
  // dropped containers must go with them.
  EXPECT_EQ(levels, QVActionAtom::MaxChildDepth);
  EXPECT_EQ(log.systemLines().size(), 1u);
}

TEST(ActionAtomQueries, ReturnMatchingAtomsInPreOrder) {
  ActionAtomPtr macro = atom(u"runtime.macro", {atom(u"runtime.applymacro")});
  ActionAtomPtr tree = atom(u"cleaner.actions",
                            {atom(u"runtime.definelist"), atom(u"runtime.macrolist", {macro}),
                             atom(u"runtime.group", {atom(u"runtime.applymacro"),
                                                     atom(u"runtime.definevar")})});
  tree->children()[0]->setEnabled(false);

  EXPECT_EQ(tree->allAtoms().size(), 8u);
  EXPECT_EQ(tree->allAtoms()[0], tree);
  EXPECT_EQ(identifiers(tree->allContainers()),
            (std::vector<String>{u"cleaner.actions", u"runtime.macrolist", u"runtime.macro",
                                 u"runtime.group"}));
  EXPECT_EQ(tree->allDefineMacroActions(), ActionAtomList{macro});
  EXPECT_EQ(tree->allApplyMacros().size(), 2u);
  EXPECT_EQ(tree->allApplyMacros()[0], macro->children()[0]);
  EXPECT_EQ(tree->allListActions(), ActionAtomList{tree->children()[0]});  // disabled included
  EXPECT_EQ(tree->allDefineVars().size(), 1u);
  EXPECT_EQ(identifiers(tree->matchingIdentifierWithList({u"runtime.group", u"runtime.definevar"})),
            (std::vector<String>{u"runtime.group", u"runtime.definevar"}));
  // The search starts with the receiver itself, so macro matches while its plain child doesn't.
  EXPECT_EQ(macro->matchingAtomsWithWhere([](const QVActionAtom& a) { return a.isContainer(); }),
            ActionAtomList{macro});
}

TEST(ActionAtomUuid, UpdateReplacesOnlyThePlaceholderOfUuidCarriers) {
  ActionAtomPtr group = QVActionAtom::make(u"runtime.group", {{u"uuid", Value(u"##")}});
  group->updateUUID();
  String uuid = group->stringParamWithKey(u"uuid");
  EXPECT_EQ(uuid.size(), 36u);
  EXPECT_NE(uuid, u"##");

  struct Case {
    StringView identifier;
    Value::Dictionary parameters;
  };
  // None of these may change: a kind that carries no uuid keeps even the placeholder, a real uuid
  // and a non-string stay as they are, and a missing parameter isn't added.
  const Case unchanged[] = {
      {u"runtime.applymacro", {{u"uuid", Value(u"##")}}},
      {u"runtime.macro", {{u"uuid", Value(u"ABC")}}},
      {u"runtime.macro", {{u"uuid", Value(7)}}},
      {u"runtime.definevar", {}},
  };
  for (const Case& c : unchanged) {
    ActionAtomPtr a = QVActionAtom::make(c.identifier, c.parameters);
    a->updateUUID();
    EXPECT_EQ(a->parameters(), c.parameters) << toUtf8(c.identifier);
  }
}

TEST(ActionAtomUuid, RegenerateOnlyWhenTheKindMatchesAndTheUuidIsTaken) {
  auto carrying = [](StringView identifier, StringView uuid) {
    return QVActionAtom::make(identifier, {{u"uuid", Value(uuid)}});
  };
  ActionAtomList existing{carrying(u"runtime.macro", u"U1"), carrying(u"runtime.macro", u"U2")};

  ActionAtomPtr colliding = carrying(u"runtime.macro", u"U2");
  colliding->regenerateIDWithType(u"runtime.macro", existing);
  EXPECT_NE(colliding->stringParamWithKey(u"uuid"), u"U2");
  EXPECT_EQ(colliding->stringParamWithKey(u"uuid").size(), 36u);

  ActionAtomPtr fresh = carrying(u"runtime.macro", u"U3");
  fresh->regenerateIDWithType(u"runtime.macro", existing);
  EXPECT_EQ(fresh->stringParamWithKey(u"uuid"), u"U3");

  // U1 is taken, but by a macro; regeneration applies only when the atom's own kind is the one
  // asked for.
  ActionAtomPtr group = carrying(u"runtime.group", u"U1");
  group->regenerateIDWithType(u"runtime.macro", existing);
  EXPECT_EQ(group->stringParamWithKey(u"uuid"), u"U1");

  // An atom without a uuid collides with an existing "" uuid only.
  ActionAtomPtr missing = QVActionAtom::make(u"runtime.definelist");
  missing->regenerateIDWithType(u"runtime.definelist", {carrying(u"runtime.definelist", u"")});
  EXPECT_EQ(missing->stringParamWithKey(u"uuid").size(), 36u);
  ActionAtomPtr none = QVActionAtom::make(u"runtime.definelist");
  // Neither atom has a uuid, and two missing ones don't collide, so no parameter is created.
  none->regenerateIDWithType(u"runtime.definelist", {QVActionAtom::make(u"runtime.definelist")});
  EXPECT_EQ(none->paramValueForKey(u"uuid"), nullptr);
}
}  // namespace
}  // namespace qv
