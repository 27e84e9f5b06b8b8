/*
 * Exercises ActionTreeEditor on small hand-built trees: row order, inserting, removing, pasting
 * from dictionaries, moving, and the lists and macros a tree defines. Each fixture links its atoms
 * first and then hands the root to the editor, which keeps its own index of atoms and parents.
 * Edits made through the editor keep that index current, while a test that changes children
 * directly calls reindex before going on. Most checks compare pointers, because two different
 * atoms can be equal by value.
 */
#include "engine/ActionTreeEditor.h"

#include <gtest/gtest.h>

#include "engine/QV9Identifier.h"
#include "engine/QV9ParamKey.h"

namespace qv {
namespace {

namespace Id = QV9Identifier;

ActionAtomPtr atomWith(StringView identifier, Value::Dictionary parameters = {}) {
  return QVActionAtom::make(identifier, std::move(parameters));
}

// Identifiers are enough to check the order where the atoms are new copies whose pointers the test
// does not hold.
std::vector<String> identifiersOf(const QVActionAtom& parent) {
  std::vector<String> identifiers;
  for (const ActionAtomPtr& child : parent.children()) identifiers.push_back(child->identifier());
  return identifiers;
}

// [Find, Group{Wrap, Note}, Macro]
class ActionTreeEditorTest : public ::testing::Test {
 protected:
  // The children are linked before setRoot, so the editor indexes the complete tree.
  void SetUp() override {
    group->setChildren({wrap, note});
    root->setChildren({find, group, macro});
    editor.setRoot(root);
  }

  ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
  ActionAtomPtr find = atomWith(Id::find, {{String(QV9ParamKey::find), Value(u"a")}});
  ActionAtomPtr group = atomWith(Id::runtimeGroup);
  ActionAtomPtr wrap = atomWith(Id::textWrap);
  ActionAtomPtr note = atomWith(Id::runtimeUserNote);
  ActionAtomPtr macro = atomWith(Id::runtimeMacro, {{String(QV9ParamKey::name), Value(u"M")},
                                                     {String(QV9ParamKey::uuid), Value(u"U1")}});
  ActionTreeEditor editor;
};

// Rows are the tree read parent first, root included, so an open group is followed at once by its
// children.
TEST_F(ActionTreeEditorTest, RowsFollowTheExpansionFlags) {
  EXPECT_EQ(editor.rows(), (std::vector<QVActionAtom*>{root.get(), find.get(), group.get(), wrap.get(),
                                                        note.get(), macro.get()}));
  // Closing the group takes wrap and note out of the rows without removing them from the tree.
  group->setShowChildren(false);
  EXPECT_EQ(editor.rows(), (std::vector<QVActionAtom*>{root.get(), find.get(), group.get(), macro.get()}));
  EXPECT_EQ(editor.inRowOrder({macro.get(), wrap.get(), find.get()}),
            (std::vector<QVActionAtom*>{find.get(), macro.get()}));  // a hidden atom is no row
}

// The place of a new atom depends on the selection: none means the end of the root, a plain action
// means right after it in the same parent, and a group means the end of its children.
TEST_F(ActionTreeEditorTest, NewActionsGoWhereTheUserIs) {
  auto added = [&](const QVActionAtom* selected) {
    ActionAtomPtr atom = atomWith(u"text.quote");
    editor.insertNewAtom(atom, selected);
    return atom;
  };
  const ActionAtomPtr atEnd = added(nullptr);
  EXPECT_EQ(root->children().back(), atEnd);

  // Wrap is at index 0 of the group, so the new atom lands at 1 and pushes note to 2.
  const ActionAtomPtr afterWrap = added(wrap.get());
  EXPECT_EQ(group->children()[1], afterWrap);
  EXPECT_EQ(editor.parentOf(*afterWrap), group.get());

  // Adding into a closed group must also open it, or the new row would be hidden from the user.
  group->setShowChildren(false);
  const ActionAtomPtr inGroup = added(group.get());
  EXPECT_EQ(group->children().back(), inGroup);
  EXPECT_TRUE(group->showChildren());

  // Three in a row, each after the previous: palette order is kept.
  QVActionAtom* selected = find.get();
  std::vector<ActionAtomPtr> three;
  for (int i = 0; i < 3; ++i) {
    three.push_back(added(selected));
    selected = three.back().get();
  }
  // Find stays at 0 and the three follow at 1, 2 and 3. Inserting each one after find instead
  // would leave them reversed.
  EXPECT_EQ((ActionAtomList{root->children()[1], root->children()[2], root->children()[3]}), three);
}

// Atoms must be located by address. A search by value would stop at find, the first of the two
// equal siblings, and edit the wrong place.
TEST_F(ActionTreeEditorTest, EditsFindTheNamedTwinNotAnEqualOne) {
  // Two equal siblings: the second one is the one selected.
  ActionAtomPtr twin = atomWith(Id::find, {{String(QV9ParamKey::find), Value(u"a")}});
  root->insertChild(twin, 1);
  // The twin was put in behind the editor's back, so its index has to be rebuilt before the twin
  // can be used as a selection.
  editor.reindex();
  ASSERT_EQ(*twin, *find);

  ActionAtomPtr added = atomWith(u"text.quote");
  editor.insertNewAtom(added, twin.get());
  // The root was [find, twin, group, macro], so after the twin means index 2; after find would
  // have been 1.
  EXPECT_EQ(root->children()[2], added);

  editor.removeAtoms({twin.get()});
  EXPECT_EQ(root->children()[0], find);
  EXPECT_EQ(root->children()[1], added);
}

// The selection mixes a child, its own parent, another top-level atom and the root. Wrap leaves
// the group first, then the group goes with note still in it, and the root stays because it cannot
// be removed.
TEST_F(ActionTreeEditorTest, DeletingRemovesEachAtomAtAnyDepthAndContainersWhole) {
  const auto parents = editor.removeAtoms({wrap.get(), group.get(), macro.get(), root.get()});
  EXPECT_EQ(identifiersOf(*root), (std::vector<String>{String(Id::find)}));
  // The answer names each parent that lost a child once, in the order met: group for wrap, then
  // root for both group and macro. The group is listed although it has itself been removed by
  // then.
  EXPECT_EQ(parents, (std::vector<QVActionAtom*>{group.get(), root.get()}));
  EXPECT_FALSE(editor.contains(*note));
}

// The copies are taken from two different depths, yet both go into the parent of the selected
// note, directly behind it and in the order given. The call answers the parent that received them.
TEST_F(ActionTreeEditorTest, DuplicatesInOrderAfterTheLastSelectedAction) {
  const Value copied(ActionTreeEditor::dictionariesOf({find.get(), wrap.get()}));
  EXPECT_EQ(editor.insertDictionaries(copied, note.get()), group.get());
  EXPECT_EQ(identifiersOf(*group), (std::vector<String>{String(Id::textWrap), String(Id::runtimeUserNote),
                                                        String(Id::find), String(Id::textWrap)}));
  EXPECT_NE(group->children()[2], find);  // copies, not the originals
  EXPECT_EQ(*group->children()[2], *find);
}

// The same dictionaries are pasted into two trees. The empty one has no U1 and keeps the id; the
// fixture's tree already holds the macro with U1, so the copy there gets another.
TEST_F(ActionTreeEditorTest, PastedDefinitionsGetAFreshIdOnlyWhenTheirsIsTaken) {
  const Value copied(ActionTreeEditor::dictionariesOf({macro.get()}));
  ActionTreeEditor other;
  other.insertDictionaries(copied, nullptr);
  EXPECT_EQ(other.root()->children()[0]->stringParamWithKey(QV9ParamKey::uuid), u"U1");

  // The originals are still in this tree, so keeping U1 would leave two macros that an application
  // could not tell apart.
  editor.insertDictionaries(copied, nullptr);
  const String fresh = root->children().back()->stringParamWithKey(QV9ParamKey::uuid);
  EXPECT_FALSE(fresh.empty());
  EXPECT_NE(fresh, u"U1");
}

// Renewing ids must reach macros below the top level of the paste, and applications pasted along
// with them must be pointed at the new id, or they would run the original macro.
TEST_F(ActionTreeEditorTest, NestedPastedMacrosGetFreshIdsAndTheirPastedApplicationsFollow) {
  // A group holding a copy of the macro and an application of it, pasted beside the original.
  ActionAtomPtr group = QVActionAtom::make(Id::runtimeGroup);
  // Rebuilding from the dictionary gives a separate atom that still carries U1, which makes the
  // clash with the fixture's macro. The local group hides the fixture's group of the same name.
  ActionAtomPtr copy = QVActionAtom::makeWithDictionary(Value(macro->dictionary()));
  ActionAtomPtr apply = QVActionAtom::make(Id::runtimeApplyMacro, {{String(u"uuid"), Value(u"U1")}});
  group->setChildren({copy, apply});
  // The local group is not in the editor's tree; dictionariesOf is static and needs no index.
  editor.insertDictionaries(Value(ActionTreeEditor::dictionariesOf({group.get()})), nullptr);

  const ActionAtomPtr pasted = root->children().back();
  ASSERT_EQ(pasted->children().size(), 2u);
  const String fresh = pasted->children()[0]->stringParamWithKey(QV9ParamKey::uuid);
  EXPECT_NE(fresh, u"U1");
  EXPECT_EQ(pasted->children()[1]->stringParamWithKey(QV9ParamKey::uuid), fresh);
  EXPECT_EQ(macro->stringParamWithKey(QV9ParamKey::uuid), u"U1");  // the original keeps its id
}

// A group holding [A, B, C], moved about by drag and drop.
class ActionTreeEditorMoveTest : public ::testing::Test {
 protected:
  // The tree becomes root[group[a, b, c[inner[deep]]], other], which gives a container with two
  // levels below it and an empty one to move into.
  void SetUp() override {
    inner->setChildren({deep});
    c->setChildren({inner});
    group->setChildren({a, b, c});
    root->setChildren({group, other});
    editor.setRoot(root);
  }
  // Pointers, not identifiers, since c, inner and other all share the identifier of a plain group.
  std::vector<QVActionAtom*> childrenOf(const QVActionAtom& parent) const {
    std::vector<QVActionAtom*> atoms;
    for (const ActionAtomPtr& child : parent.children()) atoms.push_back(child.get());
    return atoms;
  }

  ActionAtomPtr root = QVActionAtom::make(Id::cleanerActions);
  ActionAtomPtr group = atomWith(Id::runtimeGroup);
  ActionAtomPtr a = atomWith(Id::find);
  ActionAtomPtr b = atomWith(Id::textWrap);
  ActionAtomPtr c = atomWith(Id::runtimeGroup);
  ActionAtomPtr inner = atomWith(Id::runtimeGroup);
  ActionAtomPtr deep = atomWith(Id::textQuote);
  ActionAtomPtr other = atomWith(Id::runtimeGroup);
  ActionTreeEditor editor;
};

// The index names a gap in the list as it stands before the atom is taken out. Moving a from 0 to
// 2 means before c; once a is gone that gap is at 1, and the result is b, a, c.
TEST_F(ActionTreeEditorMoveTest, MovesWithinOneParentCountingIndexesBeforeTheMove) {
  struct Case {
    QVActionAtom* moved;
    int64_t index;
    std::vector<QVActionAtom*> expected;
  };
  const Case cases[] = {
      {a.get(), 2, {b.get(), a.get(), c.get()}},   // between B and C
      {c.get(), 0, {c.get(), a.get(), b.get()}},   // to the top
      {a.get(), 99, {b.get(), c.get(), a.get()}},  // past the end appends
      {b.get(), 1, {a.get(), b.get(), c.get()}},   // onto its own place
  };
  for (const Case& test : cases) {
    // Each case starts from a, b, c again, and because this bypasses the editor the index is
    // rebuilt too.
    group->setChildren({a, b, c});
    editor.reindex();
    EXPECT_EQ(editor.moveAtom(*test.moved, *group, test.index), group.get());
    EXPECT_EQ(childrenOf(*group), test.expected) << "index " << test.index;
  }
}

// A move answers the parent the atom left, not the one it went to. The second move relies on the
// index still knowing where deep is after the first.
TEST_F(ActionTreeEditorMoveTest, MovesIntoAnotherParentAndKeepsTheIndexCurrent) {
  EXPECT_EQ(editor.moveAtom(*a, *other, 0), group.get());
  EXPECT_EQ(childrenOf(*other), std::vector<QVActionAtom*>{a.get()});
  EXPECT_EQ(editor.parentOf(*a), other.get());
  EXPECT_EQ(editor.moveAtom(*deep, *root, 0), inner.get());
  EXPECT_EQ(root->children().front(), deep);
}

// isItem tells whether the second atom is the first one or lies below it, which is the test a move
// needs: putting c into inner would cut both off from the root in a cycle.
TEST_F(ActionTreeEditorMoveTest, NeverMovesAContainerIntoItselfOrTheRoot) {
  EXPECT_TRUE(editor.isItem(*c, inner.get()));
  EXPECT_TRUE(editor.isItem(*c, c.get()));
  EXPECT_FALSE(editor.isItem(*c, group.get()));
  EXPECT_FALSE(editor.isItem(*c, nullptr));

  // A refused move answers null and leaves the tree as it was, which the last check confirms for
  // the group.
  EXPECT_EQ(editor.moveAtom(*c, *inner, 0), nullptr);
  EXPECT_EQ(editor.moveAtom(*c, *c, 0), nullptr);
  EXPECT_EQ(editor.moveAtom(*root, *other, 0), nullptr);
  EXPECT_EQ(childrenOf(*group), (std::vector<QVActionAtom*>{a.get(), b.get(), c.get()}));
}

// Dropping takes two steps: atomsFromDictionaries makes the copies and settles their ids against
// the current tree, then insertAtomsAt places them side by side from the index on. Index 1 puts
// them between a and b.
TEST_F(ActionTreeEditorMoveTest, DroppedCopiesGoInOrderAtTheIndexWithFreshIdsWhenTaken) {
  ActionAtomPtr macro = atomWith(Id::runtimeMacro, {{String(QV9ParamKey::uuid), Value(u"U1")}});
  other->setChildren({macro});
  editor.reindex();
  const Value dropped(ActionTreeEditor::dictionariesOf({macro.get(), b.get()}));
  const ActionAtomList copies = editor.atomsFromDictionaries(dropped);
  ASSERT_EQ(copies.size(), 2u);
  editor.insertAtomsAt(copies, *group, 1);
  EXPECT_EQ(childrenOf(*group), (std::vector<QVActionAtom*>{a.get(), copies[0].get(), copies[1].get(), b.get(), c.get()}));
  EXPECT_EQ(editor.parentOf(*copies[1]), group.get());
  EXPECT_NE(copies[0]->stringParamWithKey(QV9ParamKey::uuid), u"U1");  // two macros never share an id
}

// Null means nothing was pasted, as for a bare dictionary or an empty array. In a mixed array the
// unusable elements are passed over and the rest still go in.
TEST_F(ActionTreeEditorTest, PasteSkipsWhatIsNotAnArrayOfDictionaries) {
  EXPECT_EQ(editor.insertDictionaries(Value(find->dictionary()), nullptr), nullptr);
  EXPECT_EQ(editor.insertDictionaries(Value(Value::Array{}), nullptr), nullptr);
  EXPECT_EQ(editor.insertDictionaries(Value(Value::Array{Value(u"x"), Value(wrap->dictionary())}), nullptr),
            root.get());
  // Only wrap's copy was added to the three atoms of the fixture; the string left no trace.
  EXPECT_EQ(root->children().size(), 4u);
  EXPECT_EQ(root->children().back()->identifier(), Id::textWrap);
}

// The choices for a list begin with the given none entry, so even an empty tree offers one.
// Definitions without a name are left out, and two with the same name both stay.
TEST_F(ActionTreeEditorTest, ListsOfferNoneThenEveryNamedDefinition) {
  ActionTreeEditor empty;
  EXPECT_EQ(empty.userListArray(u"None").size(), 1u);

  for (const char16_t* name : {u"L", u"", u"L"}) {
    editor.insertNewAtom(atomWith(Id::runtimeDefineList, {{String(QV9ParamKey::listName), Value(name)}}), nullptr);
  }
  std::vector<String> names;
  for (const QVActionListItem& item : editor.userListArray(u"None")) names.push_back(item.name);
  EXPECT_EQ(names, (std::vector<String>{u"None", u"L", u"L"}));
  // A list has no id of its own here: its name serves as the uuid, unlike a macro, which carries
  // both.
  EXPECT_EQ(editor.userListArray(u"None")[1].uuid, u"L");

  // Macros come without a leading none entry.
  ASSERT_EQ(editor.macroList().size(), 1u);
  EXPECT_EQ(editor.macroList()[0].name, u"M");
  EXPECT_EQ(editor.macroList()[0].uuid, u"U1");
}

// A rename rewrites the list name in each kind of action that reads a list and answers the atoms
// it changed. An unchanged name or an empty old name changes nothing.
TEST_F(ActionTreeEditorTest, RenamingAListReachesEveryActionThatReadsIt) {
  const Value::Dictionary usesL{{String(QV9ParamKey::listName), Value(u"L")}};
  const Value::Dictionary usesNone{{String(QV9ParamKey::listName), Value(u"")}};
  const std::vector<StringView> readers{Id::find, Id::ifMatchText, Id::runtimeProcessList, Id::findAssignLinks,
                                        Id::findDelete};
  for (StringView identifier : readers) editor.insertNewAtom(atomWith(identifier, usesL), nullptr);
  // The definition stores its name under the same key as the readers, so a rename that went by the
  // key alone would catch it as well.
  const ActionAtomPtr definition = atomWith(Id::runtimeDefineList, usesL);
  const ActionAtomPtr unnamed = atomWith(Id::find, usesNone);
  editor.insertNewAtom(definition, nullptr);
  editor.insertNewAtom(unnamed, nullptr);

  EXPECT_TRUE(editor.updateUserListNameFrom(u"L", u"L").empty());
  EXPECT_TRUE(editor.updateUserListNameFrom(u"", u"M").empty());  // "" is no list
  EXPECT_EQ(unnamed->stringParamWithKey(QV9ParamKey::listName), u"");

  // Five readers changed; a count of six would mean the definition or the unnamed action had been
  // touched.
  EXPECT_EQ(editor.updateUserListNameFrom(u"L", u"M").size(), readers.size());
  for (size_t i = 0; i < readers.size(); ++i) {
    // Find, group and macro fill places 0 to 2, so the readers start at 3 in the order they were
    // added.
    EXPECT_EQ(root->children()[3 + i]->stringParamWithKey(QV9ParamKey::listName), u"M");
  }
  EXPECT_EQ(definition->stringParamWithKey(QV9ParamKey::listName), u"L");  // the definition renames itself
}

}  // namespace
}  // namespace qv
