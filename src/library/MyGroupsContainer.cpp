/*
 * Keeps groups in a map by uuid and reports edits to the delegate through markChanged. New and
 * duplicated groups are built complete and then passed to store, so the delegate finds them
 * already in the map. Lists are made either by walking the map in key order or through
 * sortedByName. Loading fills the same map without a report.
 */
#include "library/MyGroupsContainer.h"

#include "library/LibraryEntries.h"
#include "library/MyLibrary.h"
#include "library/NameOrder.h"
#include "platform/Uuid.h"

namespace qv {

void MyGroupsContainer::markChanged() {
  // The flag goes up first, so a delegate that reads contentsChanged during the call sees the
  // pending edit.
  contentsChanged_ = true;
  if (delegate_) delegate_->libraryContentsChanged();
}

std::vector<String> MyGroupsContainer::templateNames() const {
  std::vector<String> names;
  for (const auto& group : templateGroups_) names.push_back(group->name());
  return names;
}

GroupPtr MyGroupsContainer::templateGroup(StringView nameOrId) const {
  for (const auto& group : templateGroups_) {
    if (group->name() == nameOrId || group->uuid() == nameOrId) return group;
  }
  return nullptr;
}

std::vector<EditorNavItem> MyGroupsContainer::navItems() const {
  std::vector<EditorNavItem> result;
  for (const auto& group : sortedByName(items_)) result.push_back({EditorNavType::groups, group->name(), group->uuid()});
  return result;
}

std::vector<Group> MyGroupsContainer::sortedGroups() const {
  std::vector<Group> result;
  for (const auto& group : sortedByName(items_)) result.emplace_back(*group);
  return result;
}

std::vector<String> MyGroupsContainer::names() const {
  std::vector<String> result;
  for (const auto& [key, group] : items_) result.push_back(group->name());
  return result;
}

MyGroupPtr MyGroupsContainer::group(const String& uuid) const {
  auto found = items_.find(uuid);
  return found == items_.end() ? nullptr : found->second;
}

void MyGroupsContainer::store(MyGroupPtr group) {
  if (!group) return;
  // std::move is only a cast here: the uuid is read for the key before the map's pointer takes
  // over `group`.
  items_[group->uuid()] = std::move(group);
  markChanged();
}

void MyGroupsContainer::remove(const std::vector<String>& uuids) {
  for (const auto& uuid : uuids) {
    if (items_.erase(uuid) != 0) markChanged();
  }
}

String MyGroupsContainer::newGroup(const String& name, const std::optional<String>& templateName) {
  // A template name that matches nothing gives an empty group, the same as no name.
  GroupPtr source = templateName ? templateGroup(*templateName) : nullptr;
  auto group = std::make_shared<MyGroup>(name, platform::makeUuid(),
                                         source ? source->items() : std::vector<GroupItem>{});
  String uuid = group->uuid();
  store(std::move(group));
  return uuid;
}

std::optional<String> MyGroupsContainer::duplicate(const String& uuid, const MyLibrary& library) {
  auto original = group(uuid);
  if (!original) return std::nullopt;
  // The library's name check spans cleaners too: copying "Fast" gives "Fast 2", or "Fast 3" if a
  // cleaner already holds "Fast 2".
  auto copy = std::make_shared<MyGroup>(library.uniqueName(original->name()), platform::makeUuid(),
                                        original->items());
  String copyUuid = copy->uuid();
  store(std::move(copy));
  return copyUuid;
}

void MyGroupsContainer::add(const std::vector<MyGroupPtr>& groups) {
  for (const auto& group : groups) {
    if (group) items_[group->uuid()] = group;
  }
  markChanged();
}

bool MyGroupsContainer::load(const Value::Dictionary* entries) {
  return loadEntries(entries, items_, [](const Value& form) { return groupFromDictionary(&form); });
}

Value::Dictionary MyGroupsContainer::exportDictionary() const {
  Value::Dictionary result;
  // Written under the map key, so a loaded group whose uuid differs goes back under the key it
  // came with.
  for (const auto& [key, group] : items_) result.emplace(key, Value(group->groupExportDictionary(true)));
  return result;
}

}  // namespace qv
