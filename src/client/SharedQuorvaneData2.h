// The shared group data: the groups and cleaner names of the library as the application leaves
// them for its own client facade and the product's other processes, in two binary property-list
// files in the application group's Data folder (AppGroupContainer.h).
//
//  - "quorvane9-groups-builtin.plist": BuiltinGroupData {"groups": [Group], "library": Group}, the
//    built-in groups and the built-in library group (every built-in cleaner with its label and
//    spacer rows).
//  - "quorvane9-groups-user.plist": UserGroupData {"groups": [Group], "ccleaners": Group}, the user
//    groups sorted by name and the group of all user cleaners.
// Groups take their keyed form (Group.h). Both keys of each file are required, and a record decodes
// whole or not at all.
//
// Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "library/Group.h"
#include "platform/Result.h"

namespace qv {

inline constexpr StringView BuiltinGroupFileName = u"quorvane9-groups-builtin.plist";
inline constexpr StringView UserGroupFileName = u"quorvane9-groups-user.plist";

// Posted to other processes (the distributed centre) when the group data changed; the engine posts
// GroupsChangedLocalNotification to this process.
inline constexpr StringView GroupsChangedNotification = u"com.quorvane.groupsChanged";
// Posted on the default centre, with no object, after the client facade took new shared data.
inline constexpr StringView ClientInfoUpdatedNotification = u"com.quorvane.clientinfoUpdated";

struct BuiltinGroupData {
  std::vector<Group> groups;
  Group library;

  Value encode() const;
  static Result<BuiltinGroupData> decode(const Value& encoded);
};

struct UserGroupData {
  std::vector<Group> groups;
  Group ccleaners;

  Value encode() const;
  static Result<UserGroupData> decode(const Value& encoded);
};

// Both files, as the reader returns them; never written as one file. The default value has no
// groups, and a library and an all-cleaners group named "EMPTY" with id "#EMPTY" and no items.
struct SharedQuorvaneData2 {
  SharedQuorvaneData2();
  SharedQuorvaneData2(BuiltinGroupData builtinData, UserGroupData userData)
      : builtin(std::move(builtinData)), user(std::move(userData)) {}

  // Reads the built-in file, then the user file. The first failure (no container, a missing or
  // unreadable file, not a property list, a record that does not decode) prints its reason as one
  // line on standard output and answers nothing; the user file is not read when the built-in one
  // fails.
  static std::optional<SharedQuorvaneData2> load();

  BuiltinGroupData builtin;
  UserGroupData user;
};

}  // namespace qv
