/*
 * Runs the fix-up steps that rewrite older atoms inside a current-format cleaner. The steps change
 * the atoms of the importer's cleaner in place, so the tests keep pointers to atoms and look at
 * them again after each call. Order matters: the list must be made before the batch finds are
 * pointed at it, and the two find steps affect each other's results.
 */
#include "import/QV9CleanerImporter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

ActionAtomPtr atom(StringView identifier, Value::Dictionary parameters = {}) {
  return QVActionAtom::make(identifier, std::move(parameters));
}

// An importer whose cleaner's root holds `children`.
QV9CleanerImporter importerWith(ActionAtomList children) {
  QV9CleanerImporter importer;
  ActionAtomPtr root = atom(QV9Identifier::cleanerActions);
  // The tree shares its atoms with the caller, whose own pointers stay valid and show each later
  // change.
  for (ActionAtomPtr& child : children) root->addChild(std::move(child));
  importer.cleaner()->setCoreAction(root);
  return importer;
}

// One row is enough to make the list count as filled; makeListAtomFrom returns nothing for an
// empty one.
CCBatchList oneRowList() {
  CCBatchList list;
  CCListItem row;
  row.columnA = u"a";
  list.insertObject(row, 0);
  return list;
}

// The first step turns the atom into a plain find.batch with links on. The second step then treats
// it like any other batch find and switches the links off, so the order of the two calls decides
// the final value.
TEST(QV9CleanerImporter, AssignLinkFindsFixedBeforeBatchFindsEndWithoutLinks) {
  const ActionAtomPtr links = atom(QV9Identifier::findAssignLinks);
  QV9CleanerImporter importer = importerWith({links});
  importer.fixAssignLinks();
  EXPECT_EQ(links->identifier(), u"find.batch");
  EXPECT_TRUE(links->boolParamWithKey(u"createlinks"));
  importer.fixBatchFind();
  EXPECT_FALSE(links->boolParamWithKey(u"createlinks"));
  EXPECT_EQ(links->stringParamWithKey(u"list_name"), u"");  // no main list made yet
}

TEST(QV9CleanerImporter, BatchFindsNameTheListMadeBeforeThem) {
  const ActionAtomPtr find = atom(QV9Identifier::findBatch);
  QV9CleanerImporter importer = importerWith({find});
  // An empty list yields no atom and leaves the main list without a uuid.
  EXPECT_FALSE(importer.makeListAtomFrom(CCBatchList()));
  EXPECT_EQ(importer.mainListID().uuid, u"");

  const ActionAtomPtr list = importer.makeListAtomFrom(oneRowList());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->identifier(), u"runtime.definelist");
  EXPECT_EQ(list->stringParamWithKey(u"list_name"), u"DefaultList");
  EXPECT_EQ(importer.mainListID().uuid.size(), 36u);
  // Making the list does not add it to the tree. The caller has to place the atom.
  EXPECT_FALSE(importer.cleaner()->coreAction()->hasChildren() &&
               importer.cleaner()->coreAction()->children()[0] == list);  // not placed
  importer.fixBatchFind();
  EXPECT_EQ(find->identifier(), u"find.batch");
  EXPECT_EQ(find->stringParamWithKey(u"list_name"), u"DefaultList");
  EXPECT_FALSE(find->boolParamWithKey(u"createlinks"));
}

TEST(QV9CleanerImporter, MakesMacroListsIntoGroupsNamedMacroList) {
  const ActionAtomPtr macros = atom(QV9Identifier::runtimeMacroList);
  QV9CleanerImporter importer = importerWith({macros});
  importer.fixMacroList();
  EXPECT_EQ(macros->identifier(), u"runtime.group");
  EXPECT_EQ(macros->stringParamWithKey(u"name"), u"Macro List");
  EXPECT_EQ(macros->stringParamWithKey(u"uuid").size(), 36u);
}

// The lookup compares the stored name letter for letter, so a name that differs only in capitals
// keeps its old value.
TEST(QV9CleanerImporter, RenamesCleanersOnlyOnAnExactAliasMatch) {
  const std::map<String, String, std::less<>> aliases{{u"convert to internet friendly text", u"#NETTEXT"}};
  const ActionAtomPtr exact = atom(QV9Identifier::applyCleaner, {{u"cleaner_name", Value(u"convert to internet friendly text")}});
  const ActionAtomPtr otherCase =
      atom(QV9Identifier::applyCleanerStatic, {{u"cleaner_name", Value(u"Convert to Internet Friendly Text")}});
  QV9CleanerImporter importer = importerWith({exact, otherCase});
  importer.fixRenamedCleaners(aliases);
  EXPECT_EQ(exact->stringParamWithKey(u"cleaner_name"), u"#NETTEXT");
  EXPECT_EQ(otherCase->stringParamWithKey(u"cleaner_name"), u"Convert to Internet Friendly Text");
}

// The cleaner has only its root here, so each step has to cope with finding no atom to change. The
// flattened form is compared before and after to catch an added atom as well as a changed one.
TEST(QV9CleanerImporter, FixUpsOfAFreshCleanerChangeNothing) {
  QV9CleanerImporter importer;
  const Value::Array before = importer.convertedCleaner()->coreAction()->flattenAction();
  importer.fixMacroList();
  importer.fixBatchFind();
  importer.fixAssignLinks();
  importer.fixRenamedCleaners({{u"x", u"y"}});
  EXPECT_EQ(importer.convertedCleaner()->coreAction()->flattenAction(), before);
  EXPECT_EQ(importer.convertedCleaner()->coreAction()->identifier(), u"cleaner.actions");
}

}  // namespace
}  // namespace qv
