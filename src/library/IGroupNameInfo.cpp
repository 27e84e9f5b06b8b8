/*
 * Maps a built-in group's number to its fixed id, and that id to display text.
 */
#include "library/IGroupNameInfo.h"

#include "platform/StringTable.h"

namespace qv {

String IGroupNameInfo::builtinGroupID(BuiltinGroup group) {
  // Indexed by the enum's number, so the order must follow BuiltinGroup: custom is 2 and gives
  // "##Custom".
  static const StringView ids[] = {u"##Library",   u"##Core",    u"##Custom", u"##Favorites",
                                   u"##Recents",   u"##Standard", u"##Basic"};
  return String(ids[static_cast<int>(group)]);
}

String IGroupNameInfo::localizedBuiltinGroupName(BuiltinGroup group) {
  return platform::localizedString(builtinGroupID(group), "builtin_groups");
}

}  // namespace qv
