/*
 * Checks the tree behind the library window's sidebar: fixed tools, groups and cleaners, each
 * under its own folder. The source reads the library on reloadData(), sorts the names and keeps a
 * full and a filtered list of children side by side. Setting a filter text takes effect when
 * applyFilter() or a reload runs. Lookups by id and the choice of the item to select after a
 * deletion work on this same tree, so the tests build small libraries whose order is easy to
 * follow by hand.
 */
#include "library_window/EditorNavDataSource.h"

#include <gtest/gtest.h>

#include "support/SampleLibrary.h"

namespace qv::library_window {
namespace {

// The order given here is the order of the folders in the tree, and so also decides which item
// counts as the next one across sections.
const std::vector<EditorNavType> windowSections = {EditorNavType::library, EditorNavType::groups, EditorNavType::cleaner};

std::vector<String> uuids(const std::vector<EditorNavNodePtr>& nodes) {
  std::vector<String> result;
  for (const auto& node : nodes) result.push_back(node->uuid());
  return result;
}

std::vector<String> names(const std::vector<EditorNavNodePtr>& nodes) {
  std::vector<String> result;
  for (const auto& node : nodes) result.push_back(node->name());
  return result;
}

// Owns a library together with a source that has already read it, so tests can query it straight
// away.
struct Tree {
  // The parameter hides the member of the same name and is empty once moved from. The source is
  // therefore given this->library, which works because library is declared, and so initialised,
  // before source.
  explicit Tree(std::shared_ptr<MyLibrary> library) : library(std::move(library)), source(windowSections, this->library) {
    source.reloadData();
  }
  // Searches the unfiltered items without their folders, so an item hidden by a filter is still
  // found. A name that does not exist gives an empty id, which the lookups treat as unknown.
  String uuidOf(const char16_t* name) const {
    for (const auto& node : source.items(false, false))
      if (node->name() == name) return node->uuid();
    return {};
  }
  std::shared_ptr<MyLibrary> library;
  EditorNavDataSource source;
};

TEST(EditorNavDataSource, ListsToolsGroupsAndCleanersInTheirSections) {
  // The cleaners go in as Beta, Alpha and come out as Alpha, Beta, so the order is the result of
  // sorting and not of insertion.
  Tree tree(test::sampleLibrary({u"Web"}, {u"Beta", u"Alpha"}));
  EXPECT_EQ(names(tree.source.items(true, false)),
            (std::vector<String>{u"Library", u"Start", u"Import", u"Export", u"Remove", u"Cleaner Groups", u"Web",
                                 u"Custom Cleaners", u"Alpha", u"Beta"}));
  EXPECT_EQ(uuids(tree.source.topItem().children()), (std::vector<String>{u"#library", u"#groups", u"#cleaners"}));
  EXPECT_TRUE(tree.source.topItem().children()[0]->isFolder());

  // The source does not keep the library alive. When the test drops its pointer, the next reload
  // finds no library and lists only Start, Import, Export and Remove.
  tree.library.reset();
  tree.source.reloadData();
  EXPECT_EQ(tree.source.items(false, false).size(), 4u);  // the tools stay without a library
}

// Numbers in names sort as people read them; everything else keeps the library's code-point order
// (upper case first, not localised).
TEST(EditorNavDataSource, SortsNumbersInNamesByTheirValue) {
  Tree tree(test::sampleLibrary({u"Group 10", u"Group 2", u"Group 1", u"Group 02", u"group 3", u"Group 2b"},
                                {u"v1.10 fix", u"v1.9 fix", u"Z", u"a", u"10", u"9"}));
  std::vector<String> groups, cleaners;
  // The list holds all sections in one run, so the names are split by type to check each order on
  // its own.
  for (const auto& node : tree.source.items(false, false)) {
    if (node->type() == EditorNavType::groups) groups.push_back(node->name());
    if (node->type() == EditorNavType::cleaner) cleaners.push_back(node->name());
  }
  // 2 comes before 10 because digits compare as a number. "Group 02" and "Group 2" have the same
  // value, and the tie goes to the one with the lower character, 0 before 2. "group 3" is last
  // because a small g has a higher code point than G.
  EXPECT_EQ(groups, (std::vector<String>{u"Group 1", u"Group 02", u"Group 2", u"Group 2b", u"Group 10", u"group 3"}));
  // Each run of digits is a number of its own, so v1.9 precedes v1.10: 9 is less than 10. Read as
  // decimals they would be the other way round.
  EXPECT_EQ(cleaners, (std::vector<String>{u"9", u"10", u"Z", u"a", u"v1.9 fix", u"v1.10 fix"}));
}

TEST(EditorNavDataSource, FiltersNamesInAnyCaseAndKeepsEveryFolder) {
  Tree tree(test::sampleLibrary({u"Work"}, {u"homework", u"Play"}));
  // The text matches anywhere in a name: "WOR" finds "Work" and also the middle of "homework", but
  // not "Play". The Library folder stays although none of its tools match.
  tree.source.setFilterValue(u"WOR");
  tree.source.applyFilter();
  EXPECT_EQ(names(tree.source.items(true, true)),
            (std::vector<String>{u"Library", u"Cleaner Groups", u"Work", u"Custom Cleaners", u"homework"}));
  tree.source.setFilterValue(u"#lib");  // the tools' uuids, never searched
  tree.source.applyFilter();
  EXPECT_EQ(tree.source.items(false, true).size(), 0u);

  tree.source.setFilterValue(u"zzz");
  tree.source.applyFilter();
  ASSERT_EQ(tree.source.topItem().filtered().size(), 3u);
  // The folders remain in the filtered list with nothing under them, so code that walks it must
  // expect empty folders.
  for (const auto& folder : tree.source.topItem().filtered()) EXPECT_TRUE(folder->filtered().empty());

  // A reload keeps the filter; an empty text restores every item.
  tree.source.reloadData();
  EXPECT_EQ(tree.source.items(false, true).size(), 0u);
  tree.source.setFilterValue(u"");
  tree.source.applyFilter();
  // Seven items are back: four tools, one group and two cleaners.
  EXPECT_EQ(tree.source.items(false, true).size(), 7u);
}

TEST(EditorNavDataSource, FindsItemsHiddenByTheFilterButNeverFolders) {
  Tree tree(test::sampleLibrary({}, {u"Alpha"}));
  tree.source.setFilterValue(u"zzz");
  tree.source.applyFilter();
  // A folder's id is not an item's id, so the lookup gives null, as it does for an empty id. The
  // tool and the cleaner below are found although the filter hides both.
  EXPECT_EQ(tree.source.item(u"#groups"), nullptr);
  EXPECT_EQ(tree.source.item(u""), nullptr);
  ASSERT_NE(tree.source.item(u"#lib.remove"), nullptr);
  EXPECT_EQ(tree.source.item(u"#lib.remove")->name(), u"Remove");
  EXPECT_EQ(tree.source.item(tree.uuidOf(u"Alpha"))->name(), u"Alpha");
}

TEST(EditorNavDataSource, PicksTheNeighbourToSelectAfterADeletion) {
  Tree onlyCleaner(test::sampleLibrary({}, {u"X"}));
  // X is the last item of all, so there is no next one and the answer is the item before it, the
  // Remove tool.
  EXPECT_EQ(onlyCleaner.source.idAfterRemoving(onlyCleaner.uuidOf(u"X")), u"#lib.remove");

  Tree tree(test::sampleLibrary({u"G1", u"G2"}, {u"C1", u"C2"}));
  EXPECT_EQ(tree.source.idAfterRemoving(tree.uuidOf(u"G2")), tree.uuidOf(u"C1"));  // into the next section
  EXPECT_EQ(tree.source.idAfterRemoving(tree.uuidOf(u"G1")), tree.uuidOf(u"G2"));
  // C2 has nothing after it, so the choice steps back to C1. An item that has a successor, such as
  // G1, gives that successor.
  EXPECT_EQ(tree.source.idAfterRemoving(tree.uuidOf(u"C2")), tree.uuidOf(u"C1"));
  // An id that is not in the tree falls back to the start tool. The neighbour must therefore be
  // asked for while the item is still listed, before the deletion is reloaded.
  EXPECT_EQ(tree.source.idAfterRemoving(u""), u"#lib.start");
  EXPECT_EQ(tree.source.idAfterRemoving(u"unknown"), u"#lib.start");

  // The first item is never the answer by looking back: with only the start tool before, start.
  Tree twoTools(test::sampleLibrary({}, {}));
  EXPECT_EQ(twoTools.source.idAfterRemoving(u"#lib.remove"), u"#lib.export");
}

TEST(EditorNavDataSource, RefusesToModifyToolsMyScrubAndUnknownItems) {
  Tree tree(test::sampleLibrary({u"G"}, {u"C"}));
  EXPECT_TRUE(tree.source.canModifyItem(true, tree.uuidOf(u"G")));
  EXPECT_TRUE(tree.source.canModifyItem(false, tree.uuidOf(u"C")));
  EXPECT_FALSE(tree.source.canModifyItem(true, u"#lib.start"));
  EXPECT_FALSE(tree.source.canModifyItem(true, u"unknown"));
  // The same id is refused as a cleaner and allowed as a group, so the rule needs both the type
  // and the id.
  EXPECT_FALSE(EditorNavNode(EditorNavType::cleaner, u"My Scrub", u"#MYSCRUB").canRemove());
  EXPECT_TRUE(EditorNavNode(EditorNavType::groups, u"My Scrub", u"#MYSCRUB").canRemove());
}

TEST(EditorNavDataSource, AddsTheFoldersItIsAskedFor) {
  EditorNavDataSource twice({EditorNavType::groups, EditorNavType::content, EditorNavType::groups}, {});
  // Three types are asked for but two folders appear: the content type adds none, and the repeated
  // groups type adds the same node twice. The folders are there without a reload or a library.
  ASSERT_EQ(twice.topItem().children().size(), 2u);
  EXPECT_EQ(twice.topItem().children()[0], twice.topItem().children()[1]);
  EXPECT_EQ(editorNavTypeFromRaw(5), std::nullopt);
  EXPECT_EQ(editorNavTypeFromRaw(1), EditorNavType::cleaner);
  EXPECT_EQ(libraryToolFromID(u"#lib.export"), LibraryTool::exportItems);
  // The id has to match as a whole; one extra letter after a valid tool id gives no tool.
  EXPECT_EQ(libraryToolFromID(u"#lib.exports"), std::nullopt);
}

}  // namespace
}  // namespace qv::library_window
