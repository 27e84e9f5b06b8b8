// QVClientGroupsContainer gives the rows that menus, cleaner lists, the pick palette and script
// commands show, from the client data (QVClientData.h): the library, standard and custom groups,
// any group by name or id, the favourites and recents, and the rows of a group for a search text.
//
// A row's key is its list token (GroupItem.h): the token, "#LABEL:" or "#SPACER".
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "client/QVClientData.h"
#include "library/FavoritesAndRecents.h"
#include "library/Group.h"

namespace qv {

class QVClientGroupsContainer {
 public:
  explicit QVClientGroupsContainer(std::shared_ptr<const QVClientData> clientData)
      : clientData_(std::move(clientData)) {}

  // The process's shared favourites and recents (FavoritesAndRecents::shared), taken on first use.
  FavoritesAndRecents& favoritesAndRecents();
  void setFavoritesAndRecents(FavoritesAndRecents& favoritesAndRecents) { favoritesAndRecents_ = &favoritesAndRecents; }

  std::optional<Group> groupNamed(const String& nameOrId) const { return clientData_->groupNamed(nameOrId); }
  std::optional<Group> groupWithID(const String& id) const { return clientData_->groupWithID(id); }
  Group libraryGroup() const { return clientData_->group(BuiltinGroup::library); }
  Group standardGroup() const { return clientData_->group(BuiltinGroup::standard); }
  Group customGroup() const { return clientData_->group(BuiltinGroup::custom); }
  Group favoritesGroup() { return favoritesAndRecents().favoritesGroup; }
  Group recentsGroup() { return favoritesAndRecents().recentsGroup; }

  // An empty `search` gives every row of `group`. Otherwise its token rows whose name contains a
  // word of `search` (itemsMatching, Group.h); with `libraryMatches`, followed by a label
  // "Library Matches" and the library group's matches that the group's own lack, when there are any.
  std::vector<GroupItem> filteredItems(const IGroup& group, StringView search, bool libraryMatches) const;
  // The filtered rows with library matches; for "##Standard", headed by every favourite, then
  // by the recents that are not favourites (each list descending by name, each followed by a
  // separator), the favourites left out of the rows below.
  std::vector<GroupItem> itemList(const IGroup& group, StringView filter);

 private:
  std::shared_ptr<const QVClientData> clientData_;
  FavoritesAndRecents* favoritesAndRecents_ = nullptr;
};

}  // namespace qv
