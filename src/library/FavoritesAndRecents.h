// FavoritesAndRecents holds the built-in groups "##Favorites" and "##Recents", named from the
// "builtin_groups" table when the shared object is first made. Nothing adds entries to them and
// neither is stored, so both stay empty for the life of the process.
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
