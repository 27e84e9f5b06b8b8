// FavoritesAndRecents holds the built-in groups "##Favorites" and "##Recents", named from the
// "builtin_groups" table when the shared object is first made. Only the cleaner list's star
// buttons change the favourites; nothing adds recents, and neither group is stored, so both start
// empty in every process.
#pragma once

#include "library/Group.h"

namespace qv {

class FavoritesAndRecents {
 public:
  // Made on first use (safe against concurrent first use) and kept for the life of the process.
  static FavoritesAndRecents& shared();

  FavoritesAndRecents();

  Group favoritesGroup;
  Group recentsGroup;
};

}  // namespace qv
