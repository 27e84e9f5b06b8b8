/*
 * Refills the id lists and merges rows and groups into lookup maps on each update, then answers
 * queries from those maps. A group query goes from name to id and from id to stored group, taking
 * the given text as an id when no group has it as a name. The user cleaners' rows are joined on
 * while a group is read, so the table keeps groups as they were delivered.
 */
#include "client/QVClientData.h"

#include <algorithm>

namespace qv {

String clientToken(const GroupItem& item) {
  return item.type == GroupItem::ItemType::label ? String(LabelToken) + item.name : listToken(item);
}

void QVClientData::update(const SharedQuorvaneData2& data) {
  // The user cleaners come second, so on a shared name or token theirs is the entry that stays.
  for (const Group* group : {&data.builtin.library, &data.user.ccleaners}) {
    for (const GroupItem& item : group->items()) {
      String key = clientToken(item);
      tokenInfo_.nameLookup.insert_or_assign(item.name, key);
      tokenInfo_.tokens.insert_or_assign(key, TokenData{key, item.name, item.desc});
    }
  }
  // Emptied first, unlike the maps, so that a second update does not list a group twice.
  groupInfo_.builtin.clear();
  for (const Group& group : data.builtin.groups) groupInfo_.builtin.push_back(group.uuid());
  groupInfo_.builtin.push_back(data.builtin.library.uuid());
  groupInfo_.builtin.push_back(data.user.ccleaners.uuid());
  groupInfo_.user.clear();
  for (const Group& group : data.user.groups) groupInfo_.user.push_back(group.uuid());

  auto enter = [this](const Group& group) {
    groupInfo_.table.insert_or_assign(group.uuid(), group);
    groupInfo_.nameLookup.insert_or_assign(group.name(), group.uuid());
    groupInfo_.tokenLookup.insert_or_assign(group.uuid(), group.name());
  };
  // The group entered last owns a shared name, so the library and the user cleaners win over a
  // user group of the same name.
  for (const Group& group : data.builtin.groups) enter(group);
  for (const Group& group : data.user.groups) enter(group);
  enter(data.builtin.library);
  enter(data.user.ccleaners);
}

std::optional<Group> QVClientData::groupNamed(const String& nameOrId) const {
  const auto named = groupInfo_.nameLookup.find(nameOrId);
  // A name wins over an id: "##Standard", when no group bears it as a name, is itself used as the
  // id.
  return groupWithID(named != groupInfo_.nameLookup.end() ? named->second : nameOrId);
}

std::optional<Group> QVClientData::groupWithID(const String& id) const {
  const auto found = groupInfo_.table.find(id);
  if (found == groupInfo_.table.end()) return std::nullopt;
  // A copy, so that the rows appended below never reach the table and cannot pile up from call to
  // call.
  Group group = found->second;
  const bool takesUserCleaners = id == IGroupNameInfo::builtinGroupID(BuiltinGroup::standard) ||
                                 id == IGroupNameInfo::builtinGroupID(BuiltinGroup::library);
  const auto custom = groupInfo_.table.find(IGroupNameInfo::builtinGroupID(BuiltinGroup::custom));
  if (takesUserCleaners && custom != groupInfo_.table.end()) {
    std::vector<GroupItem> items = group.items();
    items.push_back(makeLabelItem(custom->second.name()));
    items.insert(items.end(), custom->second.items().begin(), custom->second.items().end());
    group.setItems(std::move(items));
  }
  return group;
}

Group QVClientData::group(BuiltinGroup number) const {
  const String id = IGroupNameInfo::builtinGroupID(number);
  if (std::optional<Group> found = groupNamed(id)) return std::move(*found);
  // Until the first update every call ends here, so callers get a group without having to check
  // for one.
  return Group(IGroupNameInfo::localizedBuiltinGroupName(number), id);
}

String QVClientData::name(const String& token) const {
  const auto found = tokenInfo_.tokens.find(token);
  // The table is asked first. For a label it lacks, "#LABEL:Notes" gives "Notes", while a bare
  // "#LABEL:" has no text to give and comes back whole.
  if (found != tokenInfo_.tokens.end()) return found->second.name;
  // Labels the groups add (the user cleaners' label) are in no table, yet named all the same.
  if (token.size() > LabelToken.size() && token.starts_with(LabelToken)) return token.substr(LabelToken.size());
  return token;
}

String QVClientData::token(const String& name) const {
  const auto found = tokenInfo_.nameLookup.find(name);
  return found != tokenInfo_.nameLookup.end() ? found->second : name;
}

std::vector<String> QVClientData::grouplist(QVGroupType limit) const {
  std::vector<String> ids;
  switch (limit) {
    case QVGroupType::all:
      ids = groupInfo_.builtin;
      ids.insert(ids.end(), groupInfo_.user.begin(), groupInfo_.user.end());
      break;
    case QVGroupType::builtin: ids = groupInfo_.builtin; break;
    case QVGroupType::builtinWithoutLibrary:
      std::copy_if(groupInfo_.builtin.begin(), groupInfo_.builtin.end(), std::back_inserter(ids),
                   [](const String& id) { return id != IGroupNameInfo::builtinGroupID(BuiltinGroup::library); });
      break;
    case QVGroupType::user: ids = groupInfo_.user; break;
  }
  std::vector<String> names;
  // Going by id keeps two groups of one name as two entries, though nameLookup leads to only one
  // of them.
  for (const String& id : ids) {
    const auto found = groupInfo_.tokenLookup.find(id);
    if (found != groupInfo_.tokenLookup.end()) names.push_back(found->second);
  }
  return names;
}

}  // namespace qv
