/*
 * Carries an atom tree through a pasteboard and back: to a property list, to binary bytes under
 * the atom type, and from there to a new tree. The nested dictionary form is used, not the flat
 * list, and reading accepts it only under the atom type and only as a dictionary. Anything else
 * tried here gives null rather than an empty atom.
 */
#include <gtest/gtest.h>

#include "engine/QVActionAtomPasteboard.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

// cleaner.actions { A, runtime.group { B } }
ActionAtomPtr sampleTree() {
  ActionAtomPtr group = QVActionAtom::make(u"runtime.group");
  group->addChild(QVActionAtom::make(u"B"));
  ActionAtomPtr root = QVActionAtom::make(u"cleaner.actions");
  root->addChild(QVActionAtom::make(u"A"));
  root->addChild(group);
  return root;
}

TEST(ActionAtomPasteboard, RoundTripsThroughThePasteboardBytes) {
  ActionAtomPtr tree = sampleTree();
  // Equality ignores the custom title, so it is set here and compared on its own at the end.
  tree->setCustomTitle(u"copied");
  EXPECT_EQ(QVActionAtomPasteboard::writableTypesForPasteboard(),
            std::vector<String>{String(ActionAtomPasteboardType)});
  EXPECT_EQ(QVActionAtomPasteboard::readingOptionsForType(ActionAtomPasteboardType), 2);

  // The type named here isn't the one written under, and the nested form is returned all the same.
  Value propertyList = QVActionAtomPasteboard::pasteboardPropertyListForType(*tree, u"anything");
  ASSERT_NE(propertyList.find(u"children"), nullptr);  // nested, not flat

  std::shared_ptr<platform::Pasteboard> pasteboard = platform::Pasteboard::unique();
  pasteboard->clearContents();
  std::string bytes = platform::writeBinaryPropertyList(propertyList);
  pasteboard->setData(Data(bytes.begin(), bytes.end()), ActionAtomPasteboardType);

  std::optional<Value> read = pasteboard->propertyList(ActionAtomPasteboardType);
  ASSERT_TRUE(read.has_value());
  ActionAtomPtr pasted =
      QVActionAtomPasteboard::makeWithPasteboardPropertyList(*read, ActionAtomPasteboardType);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(*pasted, *tree);
  EXPECT_EQ(pasted->customTitle(), u"copied");
}

TEST(ActionAtomPasteboard, RejectsOtherTypesAndNonDictionaries) {
  // A well-formed atom, so the first rejection can only come from the type and the second from the
  // array around it.
  Value form(QVActionAtom::make(u"find")->dictionary());
  EXPECT_EQ(QVActionAtomPasteboard::makeWithPasteboardPropertyList(form, u"public.utf8-plain-text"),
            nullptr);
  EXPECT_EQ(QVActionAtomPasteboard::makeWithPasteboardPropertyList(Value(Value::Array{form}),
                                                                   ActionAtomPasteboardType),
            nullptr);
  EXPECT_EQ(QVActionAtomPasteboard::makeWithPasteboardPropertyList(Value(u"find"),
                                                                   ActionAtomPasteboardType),
            nullptr);
}

}  // namespace
}  // namespace qv
