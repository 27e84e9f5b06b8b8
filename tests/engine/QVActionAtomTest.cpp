/*
 * Checks single atoms and small trees: reading and writing the dictionary form, equality, copying,
 * description, typed parameter access and editing of children. Reading tolerates bad input by
 * falling back to defaults instead of failing, while nesting beyond MaxChildDepth is cut and
 * reported through the dropped flag and one log line. Equality leaves out height, custom title and
 * format, so tests that must keep those compare them separately. It is also what removeChild and
 * indexOfChild use to find a child, where the first equal one counts, not the same object.
 */
#include "engine/QVActionAtom.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace qv {
namespace {

Value::Dictionary findParameters() {
  return {{u"find", Value(u"cat")}, {u"type", Value(1)}, {u"match_case", Value(true)}};
}

// A dictionary form whose "children" nest `depth` levels below the root.
Value::Dictionary nestedForm(int depth) {
  // Built from the inside out: each round makes the form so far the only child of a new group.
  // nestedForm(2) is thus a chain of three groups, one more than its argument.
  Value::Dictionary form{{u"identifier", Value(u"runtime.group")}};
  for (int level = 0; level < depth; ++level) {
    Value::Array children;  // moved in, not copied from an initializer list
    children.emplace_back(std::move(form));
    // form was moved from and has unspecified content, so it is replaced before keys are added;
    // emplace wouldn't overwrite a key left behind.
    form = Value::Dictionary();
    form.emplace(u"identifier", Value(u"runtime.group"));
    form.emplace(u"children", Value(std::move(children)));
  }
  return form;
}

int depthOf(const QVActionAtom& atom) {
  int depth = 1;
  for (const QVActionAtom* level = &atom; level->hasChildren(); level = level->children()[0].get()) {
    ++depth;
  }
  return depth;
}

TEST(QVActionAtom, EmptyDictionaryReadsAsDefaults) {
  ActionAtomPtr atom = QVActionAtom::makeWithDictionary(Value::Dictionary());
  EXPECT_EQ(atom->identifier(), u"");
  EXPECT_EQ(atom->comment(), u"");
  EXPECT_TRUE(atom->enabled());
  EXPECT_FALSE(atom->showChildren());  // absent "show_children" reads as NO, unlike a new atom
  EXPECT_TRUE(atom->showDetails());
  EXPECT_EQ(atom->height(), 0.0f);
  EXPECT_TRUE(atom->parameters().empty());
  EXPECT_FALSE(atom->hasChildren());
  EXPECT_EQ(atom->atomFormat(), ActionAtomFormat::Version9);

  // A value that is not a dictionary reads the same way.
  EXPECT_EQ(*QVActionAtom::makeWithDictionary(Value(u"junk")), *atom);
}

// Comment, title and children are left out when empty; the other keys are written even at their
// default. show_children must be, because an absent one reads as false while a new atom has it
// true.
TEST(QVActionAtom, WritesOptionalKeysOnlyWhenSet) {
  ActionAtomPtr atom = QVActionAtom::make(u"find");
  Value::Dictionary form = atom->dictionary();
  EXPECT_EQ(form.count(u"comment"), 0u);
  EXPECT_EQ(form.count(u"custom_title"), 0u);
  EXPECT_EQ(form.count(u"children"), 0u);
  EXPECT_EQ(form.at(u"identifier"), Value(u"find"));
  EXPECT_EQ(form.at(u"parameters"), Value(Value::Dictionary()));
  EXPECT_EQ(form.at(u"enabled"), Value(true));
  EXPECT_EQ(form.at(u"show_children"), Value(true));
  EXPECT_EQ(form.at(u"show_details"), Value(true));
  EXPECT_EQ(form.at(u"height"), Value(0.0));
  EXPECT_TRUE(QVActionAtom::makeWithDictionary(form)->showChildren());
}

TEST(QVActionAtom, DictionaryRoundTripKeepsEveryStoredField) {
  ActionAtomPtr atom = QVActionAtom::make(u"runtime.group", {{u"uuid", Value(u"U1")}});
  // Each field is moved off its default, so one lost on the way would read back differently. 42.5
  // has an exact float form, so the height can be compared without a tolerance.
  atom->setComment(u"note");
  atom->setCustomTitle(u"My group");
  atom->setEnabled(false);
  atom->setShowChildren(false);
  atom->setShowDetails(false);
  atom->setHeight(42.5f);
  atom->addChild(QVActionAtom::make(u"find", findParameters()));

  ActionAtomPtr read = QVActionAtom::makeWithDictionary(atom->dictionary());
  EXPECT_EQ(*read, *atom);
  EXPECT_EQ(read->customTitle(), u"My group");
  EXPECT_EQ(read->height(), 42.5f);
  ASSERT_EQ(read->children().size(), 1u);
  EXPECT_EQ(read->children()[0]->parameters(), findParameters());
}

// The kind decides, not the content: the string NO doesn't disable the atom and the string 12
// gives height 0. Numbers do count as flags, as the second atom shows.
TEST(QVActionAtom, MistypedValuesTakeTheirDefaults) {
  ActionAtomPtr atom = QVActionAtom::makeWithDictionary(Value::Dictionary{
      {u"identifier", Value(7)},
      {u"parameters", Value(u"not a dictionary")},
      {u"comment", Value(true)},
      {u"enabled", Value(u"NO")},
      {u"show_details", Value(Value::Array{})},
      {u"height", Value(u"12")},
  });
  EXPECT_EQ(atom->identifier(), u"");
  EXPECT_TRUE(atom->parameters().empty());
  EXPECT_EQ(atom->comment(), u"");
  EXPECT_TRUE(atom->enabled());
  EXPECT_TRUE(atom->showDetails());
  EXPECT_EQ(atom->height(), 0.0f);

  // Older records wrote flags as numbers.
  ActionAtomPtr numeric = QVActionAtom::makeWithDictionary(
      Value::Dictionary{{u"enabled", Value(0)}, {u"show_children", Value(1)}, {u"height", Value(20)}});
  EXPECT_FALSE(numeric->enabled());
  EXPECT_TRUE(numeric->showChildren());
  EXPECT_EQ(numeric->height(), 20.0f);
}

TEST(QVActionAtom, ChildrenArrayWithANonDictionaryGivesNoChildren) {
  // One bad element discards the whole array; the valid find before it isn't kept.
  Value::Array children{Value(Value::Dictionary{{u"identifier", Value(u"find")}}), Value(u"x")};
  ActionAtomPtr atom = QVActionAtom::makeWithDictionary(
      Value::Dictionary{{u"identifier", Value(u"runtime.group")}, {u"children", Value(children)}});
  EXPECT_FALSE(atom->hasChildren());
}

TEST(QVActionAtom, DropsChildrenNestedPastTheDepthLimit) {
  {
    platform::Log::Capture log;
    bool dropped = false;
    // MaxChildDepth - 1 levels below the root make a chain of exactly MaxChildDepth atoms, the
    // deepest that is kept whole.
    ActionAtomPtr atom =
        QVActionAtom::makeWithDictionary(nestedForm(QVActionAtom::MaxChildDepth - 1), &dropped);
    EXPECT_EQ(depthOf(*atom), QVActionAtom::MaxChildDepth);
    EXPECT_TRUE(log.systemLines().empty());
    EXPECT_FALSE(dropped);
  }
  platform::Log::Capture log;
  bool dropped = false;
  // This chain has MaxChildDepth + 6 atoms, so six are cut, with one log line for the lot.
  ActionAtomPtr atom = QVActionAtom::makeWithDictionary(nestedForm(QVActionAtom::MaxChildDepth + 5), &dropped);
  EXPECT_EQ(depthOf(*atom), QVActionAtom::MaxChildDepth);
  EXPECT_EQ(log.systemLines().size(), 1u);
  EXPECT_TRUE(dropped);
}

TEST(QVActionAtom, EqualityIgnoresHeightTitleAndFormatButNotChildOrder) {
  auto tree = [](StringView first, StringView second) {
    ActionAtomPtr atom = QVActionAtom::make(u"runtime.group");
    atom->addChild(QVActionAtom::make(first));
    atom->addChild(QVActionAtom::make(second));
    return atom;
  };
  ActionAtomPtr a = tree(u"find", u"text.wrap");
  ActionAtomPtr b = tree(u"find", u"text.wrap");
  b->setHeight(80);
  b->setCustomTitle(u"other");
  b->setAtomFormat(ActionAtomFormat::Version5);
  EXPECT_EQ(*a, *b);
  EXPECT_NE(*a, *tree(u"text.wrap", u"find"));

  ActionAtomPtr c = tree(u"find", u"text.wrap");
  c->children()[1]->setParamValue(Value(1), u"type");
  EXPECT_NE(*a, *c);
  ActionAtomPtr d = tree(u"find", u"text.wrap");
  d->setShowChildren(false);
  EXPECT_NE(*a, *d);
}

TEST(QVActionAtom, CopyIsDeepWithFormatNine) {
  ActionAtomPtr atom = QVActionAtom::make(u"runtime.group");
  atom->addChild(QVActionAtom::make(u"find", findParameters()));
  atom->setAtomFormat(ActionAtomFormat::Version5);
  atom->setCustomTitle(u"title");
  atom->setHeight(3);

  ActionAtomPtr copy = atom->copy();
  EXPECT_EQ(*copy, *atom);
  // The format isn't copied: the source is Version5 and the copy still gets Version9.
  EXPECT_EQ(copy->atomFormat(), ActionAtomFormat::Version9);
  EXPECT_EQ(copy->customTitle(), u"title");
  EXPECT_EQ(copy->height(), 3.0f);
  // Pointers differ although the children are equal; sharing them would let the edit below reach
  // the source.
  EXPECT_NE(copy->children()[0], atom->children()[0]);
  copy->children()[0]->setParamValue(Value(u"dog"), u"find");
  EXPECT_EQ(atom->children()[0]->stringParamWithKey(u"find"), u"cat");
}

TEST(QVActionAtom, DescriptionIndentsEachChildOnce) {
  ActionAtomPtr root = QVActionAtom::make(u"cleaner.actions");
  ActionAtomPtr group = QVActionAtom::make(u"runtime.group");
  group->addChild(QVActionAtom::make(u"B"));
  root->addChild(QVActionAtom::make(u"A"));
  root->addChild(group);
  // B is one level deeper than runtime.group but gets the same three spaces, because the indent
  // isn't added up through the levels.
  EXPECT_EQ(root->description(), u"cleaner.actions\n   A\n   runtime.group\n   B\n");
}

TEST(QVActionAtom, TypedParameterReadersFallBackOnOtherKinds) {
  ActionAtomPtr atom = QVActionAtom::make(
      u"find", {{u"text", Value(u"12")}, {u"number", Value(7)}, {u"real", Value(2.75)},
                {u"flag", Value(true)}});
  // Strings aren't parsed as numbers, and a number isn't turned into text. stringParamWithKey
  // answers an empty string where stringValueForKey answers nullopt, so only the latter tells a
  // missing string from an empty one.
  EXPECT_EQ(atom->intParamWithKey(u"text"), 0);
  EXPECT_EQ(atom->floatParamWithKey(u"text"), 0.0);
  EXPECT_FALSE(atom->boolParamWithKey(u"text"));
  EXPECT_EQ(atom->stringParamWithKey(u"number"), u"");
  EXPECT_EQ(atom->stringValueForKey(u"number"), std::nullopt);
  EXPECT_EQ(atom->stringValueForKey(u"text"), u"12");

  EXPECT_EQ(atom->intParamWithKey(u"number"), 7);
  // The fraction is cut off, not rounded: 2.75 gives 2.
  EXPECT_EQ(atom->intParamWithKey(u"real"), 2);
  EXPECT_EQ(atom->floatParamWithKey(u"number"), 7.0);
  EXPECT_TRUE(atom->boolParamWithKey(u"flag"));
  EXPECT_TRUE(atom->boolParamWithKey(u"number"));
  EXPECT_EQ(atom->intParamWithKey(u"missing"), 0);
  EXPECT_EQ(atom->paramValueForKey(u"missing"), nullptr);
}

TEST(QVActionAtom, SettingNoValueRemovesTheParameter) {
  ActionAtomPtr atom = QVActionAtom::make(u"runtime.macro");
  // The enum key and the string name reach the same parameter, so a value set through one can be
  // removed through the other.
  atom->setParameter(Value(u"Macro"), QV9ParamKey::name);
  EXPECT_EQ(atom->macroName(), u"Macro");
  EXPECT_EQ(*atom->parameter(QV9ParamKey::name), Value(u"Macro"));

  atom->setParamValue(std::nullopt, u"name");
  EXPECT_EQ(atom->paramValueForKey(u"name"), nullptr);
  EXPECT_EQ(atom->macroName(), std::nullopt);

  atom->setParamValue(Value(3), u"name");
  EXPECT_EQ(atom->macroName(), std::nullopt);  // not a string
  atom->setParameter(std::nullopt, QV9ParamKey::name);
  atom->removeParamValueForKey(u"absent");
  EXPECT_TRUE(atom->parameters().empty());

  atom->setImportedParameters(findParameters());
  EXPECT_EQ(atom->parameters(), findParameters());
}

TEST(QVActionAtom, ChildEditingUsesStructuralEquality) {
  ActionAtomPtr group = QVActionAtom::make(u"runtime.group");
  ActionAtomPtr first = QVActionAtom::make(u"find");
  ActionAtomPtr second = QVActionAtom::make(u"find");
  group->addChild(first);
  group->addChild(second);
  EXPECT_EQ(group->indexOfChild(*second), 0u);
  // second is passed, but first is equal and stands earlier, so first goes.
  group->removeChild(*second);
  ASSERT_EQ(group->children().size(), 1u);
  EXPECT_EQ(group->children()[0], second);  // the first equal child went

  group->removeChild(*QVActionAtom::make(u"text.wrap"));  // nothing equal
  // From here the list grows as find, end; then start, find, end; then start, find, end, past.
  // Inserting clamps an index out of range to the nearest end, while removing at 7 or -1 does
  // nothing.
  group->insertChild(QVActionAtom::make(u"end"), 1);       // index == count appends
  group->insertChild(QVActionAtom::make(u"start"), -3);    // clamped to the front
  group->insertChild(QVActionAtom::make(u"past"), 99);
  group->removeChildAt(7);
  group->removeChildAt(-1);
  std::vector<String> order;
  for (const ActionAtomPtr& child : group->children()) order.push_back(child->identifier());
  EXPECT_EQ(order, (std::vector<String>{u"start", u"find", u"end", u"past"}));

  EXPECT_EQ(group->firstChildWithIdentifier(u"end"), group->children()[2]);
  EXPECT_EQ(group->firstChildWithIdentifier(u"missing"), nullptr);
  EXPECT_EQ(group->indexOfChild(*QVActionAtom::make(u"missing")), std::nullopt);
}

TEST(QVActionAtom, FormatsHaveOnlyTheirRawValues) {
  EXPECT_EQ(actionAtomFormat(9), ActionAtomFormat::Version9);
  EXPECT_EQ(actionAtomFormat(0), ActionAtomFormat::Version0);
  // Numbers between or outside the known formats aren't moved to a neighbour; each gives nullopt.
  for (int64_t raw : {-1, 1, 4, 10}) EXPECT_EQ(actionAtomFormat(raw), std::nullopt) << raw;
}

}  // namespace
}  // namespace qv
