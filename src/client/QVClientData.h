// QVClientData turns the shared group data (SharedQuorvaneData2.h) into the lookup tables that the
// client facade answers from: token to name and description, cleaner name to token, group id to
// group, group name to id, and the id lists of the built-in and the user groups.
//
// What callers may rely on:
//  - `update` only adds and replaces entries: a cleaner or group that left the shared data keeps
//    its names and its group until the process ends; only the two id lists follow the latest data.
//  - The token table is keyed by a row's token; a label row is keyed by "#LABEL:" followed by its
//    text and named by that text, so every label keeps its own name; a separator row is "#SPACER".
//    A later row with the same key or name replaces the earlier entry.
//  - Names and tokens that the tables lack come back unchanged, except that "#LABEL:" and a text
//    is always named by the text (so is the label that the groups below add); unknown groups give
//    nothing.
//  - The "##Standard" and "##Library" groups come back with a label named after "##Custom" and
//    every row of "##Custom" appended (nothing appended while the tables hold no "##Custom").
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "client/SharedQuorvaneData2.h"
#include "library/Group.h"
#include "library/IGroupNameInfo.h"

namespace qv {

// A row's token in the client's tables and lists: a token row's token, "#LABEL:" followed by the
// text for a label, "#SPACER" for a separator.
String clientToken(const GroupItem& item);

// The group lists `QVClientData::grouplist` gives, by raw value.
enum class QVGroupType : int64_t { all = 0, builtin = 1, builtinWithoutLibrary = 2, user = 3 };

class QVClientData {
 public:
  struct TokenData {
    String token;
    String name;
    String desc;
  };
  struct TokenInfo {
    std::map<String, TokenData, std::less<>> tokens;
    std::map<String, String, std::less<>> nameLookup;  // cleaner name to token
  };
  struct GroupInfo {
    std::vector<String> builtin;  // built-in groups, then the library group, then the all-cleaners group
    std::vector<String> user;
    std::map<String, String, std::less<>> nameLookup;   // group name to id
    std::map<String, String, std::less<>> tokenLookup;  // group id to name
    std::map<String, Group, std::less<>> table;
  };

  const TokenInfo& tokenInfo() const { return tokenInfo_; }
  const GroupInfo& groupInfo() const { return groupInfo_; }

  void update(const SharedQuorvaneData2& data);

  // A group by name, else by id.
  std::optional<Group> groupNamed(const String& nameOrId) const;
  std::optional<Group> groupWithID(const String& id) const;
  // The built-in group `number`; while the tables lack it, an empty group with its id and
  // localised name.
  Group group(BuiltinGroup number) const;

  String name(const String& token) const;
  String token(const String& name) const;
  // The names of the groups of `limit`, in order; ids without a name are skipped.
  std::vector<String> grouplist(QVGroupType limit) const;

 private:
  TokenInfo tokenInfo_;
  GroupInfo groupInfo_;
};

}  // namespace qv
