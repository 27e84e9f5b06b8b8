/*
 * Checks the rows a client shows for a group, with and without a search. Filtering keeps the
 * group's own matches and can add those from the library under a label. The item list also puts
 * favourites and recents ahead of the standard group. The container reads groups from the shared
 * data, so the fixture updates that data first and then hands over the favourites and recents.
 */
#include "client/QVClientGroupsContainer.h"

#include <gtest/gtest.h>

#include "client/ClientTestSupport.h"

namespace qv {
namespace {

std::vector<String> namesOf(const std::vector<GroupItem>& items) {
  std::vector<String> names;
  for (const GroupItem& item : items) names.push_back(item.name);
  return names;
}

class QVClientGroupsContainerTest : public testing::Test {
 protected:
  QVClientGroupsContainerTest() {
    data_->update(test::sampleSharedData());
    container_.setFavoritesAndRecents(favoritesAndRecents_);
  }

  // Must stay above container_, because members are built in declaration order and the container
  // is made from this pointer.
  std::shared_ptr<QVClientData> data_ = std::make_shared<QVClientData>();
  QVClientGroupsContainer container_{data_};
  // Tests fill this after it was handed to the container, and expect the container to see the
  // change.
  FavoritesAndRecents favoritesAndRecents_;
};

TEST_F(QVClientGroupsContainerTest, FiltersRowsAndAddsTheLibraryMatchesTheGroupLacks) {
  const Group email = *container_.groupNamed(u"Email");
  // An empty search returns the group's rows as they are, with no library label even though
  // library matches are asked for.
  EXPECT_EQ(container_.filteredItems(email, u"", true), email.items());
  // For "t", Quote Text is in both the group and the library, but appears only once, above the
  // label. Without any match the label is left out too.
  const std::tuple<const char*, String, bool, std::vector<String>> cases[] = {
      {"own matches only", u"quote", true, {u"Quote Text"}},
      {"library matches after a label", u"t", true,
       {u"Quote Text", u"Library Matches", u"Text from HTML", u"Tidy"}},
      {"no library flag", u"t", false, {u"Quote Text"}},
      {"nothing matches", u"zzz", true, {}},
  };
  for (const auto& [what, search, libraryMatches, names] : cases) {
    EXPECT_EQ(namesOf(container_.filteredItems(email, search, libraryMatches)), names) << what;
  }
  // The library's own matches are all of the library's matches.
  EXPECT_EQ(namesOf(container_.filteredItems(container_.libraryGroup(), u"t", true)),
            (std::vector<String>{u"Quote Text", u"Text from HTML", u"Tidy"}));
}

TEST_F(QVClientGroupsContainerTest, HeadsTheStandardGroupWithFavouritesThenOtherRecents) {
  // Given as Alpha, Uppercase, Beta, these come back in descending name order. Beta is also a
  // recent and is dropped there, while Scrub stays both as a recent and as a row of the group.
  favoritesAndRecents_.favoritesGroup.setItems(
      {makeTokenItem(u"#A", u"Alpha", {}), makeTokenItem(u"#UPPERCASE", u"Uppercase", u"up"),
       makeTokenItem(u"#B", u"Beta", {})});
  favoritesAndRecents_.recentsGroup.setItems(
      {makeTokenItem(u"#B", u"Beta", {}), makeTokenItem(u"U-2", u"Wipe", {}), makeTokenItem(u"#SCRUB", u"Scrub", {})});
  EXPECT_EQ(namesOf(container_.itemList(container_.standardGroup(), u"")),
            (std::vector<String>{u"Uppercase", u"Beta", u"Alpha", u"-",  // favourites, descending
                                 u"Wipe", u"Scrub", u"-",                // recents that are no favourites
                                 u"Scrub", u"My Cleaners", u"Tidy", u"Wipe"}));
  // A search filters the group's rows, never the favourites and recents.
  EXPECT_EQ(namesOf(container_.itemList(container_.standardGroup(), u"wipe")),
            (std::vector<String>{u"Uppercase", u"Beta", u"Alpha", u"-", u"Wipe", u"Scrub", u"-", u"Wipe"}));
  const Group email = *container_.groupNamed(u"Email");
  // Favourites and recents are filled here as well, yet a group other than the standard one gets
  // no heading rows.
  EXPECT_EQ(container_.itemList(email, u""), email.items());
}

}  // namespace
}  // namespace qv
