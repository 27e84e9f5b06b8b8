#include "client/QVClientData.h"

#include <algorithm>

namespace qv {

String clientToken(const GroupItem& item) {
  return item.type == GroupItem::ItemType::label ? String(LabelToken) + item.name : listToken(item);
}

void QVClientData::update(const SharedQuorvaneData2& data) {
  for (const Group* group : {&data.builtin.library, &data.user.ccleaners}) {
    for (const GroupItem& item : group->items()) {
      String key = clientToken(item);
      tokenForName_.insert_or_assign(item.name, key);
      tokens_.insert_or_assign(key, TokenData{key, item.name, item.desc});
    }
  }
  builtin_.clear();
  for (const Group& group : data.builtin.groups) builtin_.push_back(group.uuid());
  builtin_.push_back(data.builtin.library.uuid());
  builtin_.push_back(data.user.ccleaners.uuid());
  user_.clear();
  for (const Group& group : data.user.groups) user_.push_back(group.uuid());

  auto enter = [this](const Group& group) {
    table_.insert_or_assign(group.uuid(), group);
    groupIDForName_.insert_or_assign(group.name(), group.uuid());
    groupNameForID_.insert_or_assign(group.uuid(), group.name());
  };
  for (const Group& group : data.builtin.groups) enter(group);
  for (const Group& group : data.user.groups) enter(group);
  enter(data.builtin.library);
  enter(data.user.ccleaners);
}

std::optional<Group> QVClientData::groupNamed(const String& nameOrId) const {
  const auto named = groupIDForName_.find(nameOrId);
  return groupWithID(named != groupIDForName_.end() ? named->second : nameOrId);
}

std::optional<Group> QVClientData::groupWithID(const String& id) const {
  const auto found = table_.find(id);
  if (found == table_.end()) return std::nullopt;
  Group group = found->second;
  const bool takesUserCleaners = id == IGroupNameInfo::builtinGroupID(BuiltinGroup::standard) ||
                                 id == IGroupNameInfo::builtinGroupID(BuiltinGroup::library);
  const auto custom = table_.find(IGroupNameInfo::builtinGroupID(BuiltinGroup::custom));
  if (takesUserCleaners && custom != table_.end()) {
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
  return Group(IGroupNameInfo::localizedBuiltinGroupName(number), id);
}

String QVClientData::name(const String& token) const {
  if (const auto found = tokens_.find(token); found != tokens_.end()) return found->second.name;
  // Labels the groups add (the user cleaners' label) are in no table, yet named all the same.
  if (token.size() > LabelToken.size() && token.starts_with(LabelToken)) return token.substr(LabelToken.size());
  return token;
}

String QVClientData::token(const String& name) const {
  const auto found = tokenForName_.find(name);
  return found != tokenForName_.end() ? found->second : name;
}

std::vector<String> QVClientData::grouplist(QVGroupType limit) const {
  std::vector<String> ids;
  switch (limit) {
    case QVGroupType::all:
      ids = builtin_;
      ids.insert(ids.end(), user_.begin(), user_.end());
      break;
    case QVGroupType::builtin: ids = builtin_; break;
    case QVGroupType::builtinWithoutLibrary:
      std::copy_if(builtin_.begin(), builtin_.end(), std::back_inserter(ids), [](const String& id) {
        return id != IGroupNameInfo::builtinGroupID(BuiltinGroup::library);
      });
      break;
    case QVGroupType::user: ids = user_; break;
  }
  std::vector<String> names;
  for (const String& id : ids) {
    if (const auto found = groupNameForID_.find(id); found != groupNameForID_.end()) names.push_back(found->second);
  }
  return names;
}

}  // namespace qv
