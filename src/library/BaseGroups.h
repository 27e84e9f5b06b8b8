// BaseGroups builds the twelve built-in groups, "##Standard" first and "##Plist" last, once, from
// fixed entry lists. A token entry is named by the token's display name and described by the
// entry "<token>_DESCRIPTION", both looked up in the string tables "Tokens", then "BBTokens" (the
// key itself when neither has it). Group names come from the default string table, except
// "##Standard", which is named as built-in group 5 (IGroupNameInfo.h).
#pragma once

#include <vector>

#include "library/Group.h"

namespace qv {

class BaseGroups {
 public:
  BaseGroups();

  const std::vector<GroupPtr>& items() const { return items_; }
  // The groups whose uuid is neither "##Library" nor "##Custom" (all twelve).
  std::vector<GroupPtr> itemsExceptLibrary() const;

  // The display name of a token key: the first of "Tokens", "BBTokens" that has it, else the key.
  static String tokenName(const String& key);

 private:
  std::vector<GroupPtr> items_;
};

}  // namespace qv
