/*
 * Builds row lists by filtering a group, adding library matches and, for the standard group,
 * putting favourites and recents on top. Rows are compared by their list token throughout, so the
 * same cleaner under two names counts as one row. Each result is a fresh vector, and the groups
 * themselves are not changed.
 */
#include "client/QVClientGroupsContainer.h"

#include <algorithm>
#include <set>

#include "platform/StringTable.h"

namespace qv {

namespace {

std::set<String, std::less<>> keysOf(const std::vector<GroupItem>& items) {
  std::set<String, std::less<>> keys;
  for (const GroupItem& item : items) keys.insert(listToken(item));
  return keys;
}

template <typename Keys>
std::vector<GroupItem> without(const std::vector<GroupItem>& items, const Keys& keys) {
  std::vector<GroupItem> kept;
  std::copy_if(items.begin(), items.end(), std::back_inserter(kept),
               [&](const GroupItem& item) { return keys.count(listToken(item)) == 0; });
  return kept;
}

// Descending by name under plain code-unit comparison, as the lists show them.
void appendSortedDescending(std::vector<GroupItem> items, std::vector<GroupItem>& rows) {
  // Lowercase letters have higher code units than capitals, so "alpha" comes before "Zeta", and
  // "Zeta" before "Beta". Equal names keep their order.
  std::stable_sort(items.begin(), items.end(), [](const GroupItem& a, const GroupItem& b) { return a.name > b.name; });
  rows.insert(rows.end(), items.begin(), items.end());
  rows.push_back(makeSeparatorItem());
}

}  // namespace

FavoritesAndRecents& QVClientGroupsContainer::favoritesAndRecents() {
  // An object given to setFavoritesAndRecents beforehand is used instead. The pointer does not own
  // it, so it must outlive its use here.
  if (favoritesAndRecents_ == nullptr) favoritesAndRecents_ = &FavoritesAndRecents::shared();
  return *favoritesAndRecents_;
}

std::vector<GroupItem> QVClientGroupsContainer::filteredItems(const IGroup& group, StringView search,
                                                              bool libraryMatches) const {
  if (search.empty()) return group.items();
  std::vector<GroupItem> matches = itemsMatching(group, search);
  if (!libraryMatches) return matches;
  // Removing the group's own matches keeps a cleaner from showing twice, and the label is added
  // only if something remains.
  const std::vector<GroupItem> others = without(itemsMatching(libraryGroup(), search), keysOf(matches));
  if (!others.empty()) {
    // lib matches label in filtered items
    matches.push_back(makeLabelItem(platform::localizedString(u"Library Matches")));
    matches.insert(matches.end(), others.begin(), others.end());
  }
  return matches;
}

std::vector<GroupItem> QVClientGroupsContainer::itemList(const IGroup& group, StringView filter) {
  std::vector<GroupItem> rows = filteredItems(group, filter, true);
  if (group.uuid() != IGroupNameInfo::builtinGroupID(BuiltinGroup::standard)) return rows;
  // The search text does not narrow favourites or recents; only the rows below them are filtered.
  const std::vector<GroupItem> favorites = favoritesGroup().items();
  const std::set<String, std::less<>> favoriteKeys = keysOf(favorites);
  const std::vector<GroupItem> recents = without(recentsGroup().items(), favoriteKeys);
  std::vector<GroupItem> result;
  if (!favorites.empty()) appendSortedDescending(favorites, result);
  if (!recents.empty()) appendSortedDescending(recents, result);
  // Recents stay in the rows below. With favourite A, recents A and B and rows A, B, C, the result
  // is A, separator, B, separator, B, C.
  const std::vector<GroupItem> rest = without(rows, favoriteKeys);
  result.insert(result.end(), rest.begin(), rest.end());
  return result;
}

}  // namespace qv
