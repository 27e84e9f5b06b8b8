// IGroupNameInfo is a group's id and display name. The built-in group numbers 0 to 6 name the ids
// "##Library", "##Core", "##Custom", "##Favorites", "##Recents", "##Standard" and "##Basic"; their
// display names come from the "builtin_groups" string table, keyed by the id (the id itself when
// the table has no entry).
#pragma once

#include "platform/String.h"

namespace qv {

enum class BuiltinGroup { library = 0, core, custom, favorites, recents, standard, basic };

struct IGroupNameInfo {
  String uuid;
  String name;

  static String builtinGroupID(BuiltinGroup group);
  static String localizedBuiltinGroupName(BuiltinGroup group);
};

}  // namespace qv
