/*
 * Makes the two groups with localised names and no items. The shared object reads the names once
 * and keeps them; an object constructed separately has its own groups, unconnected to the shared
 * ones.
 */
#include "library/FavoritesAndRecents.h"

#include "library/IGroupNameInfo.h"

namespace qv {

FavoritesAndRecents& FavoritesAndRecents::shared() {
  static FavoritesAndRecents instance;
  return instance;
}

FavoritesAndRecents::FavoritesAndRecents()
    : favoritesGroup(IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::favorites),
                     IGroupNameInfo::builtinGroupID(BuiltinGroup::favorites)),
      recentsGroup(IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup::recents),
                   IGroupNameInfo::builtinGroupID(BuiltinGroup::recents)) {}

}  // namespace qv
