// MyGroupsContainer holds the user groups of a library by uuid, and the template groups a new
// group can start from (the built-in groups, handed over by the engine).
//
// What callers may rely on:
//  - `contentsChanged` is true from construction until the library clears it after a load or a
//    save; every store, add, new group, duplicate and effective removal sets it and tells the
//    delegate (a removal once per removed group, `add` once even for no groups).
//  - `setTemplates` and `load` report nothing. `load` replaces the groups only when every value of
//    the dictionary is a dictionary; values that read as no group are skipped, and groups stay
//    under the key they had in the file. It answers whether everything was loaded.
//  - Lists are sorted by name in code-point order (NameOrder.h).
//
// The delegate is not owned and must outlive the container. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "library/EditorNavItem.h"
#include "library/Group.h"
#include "library/MyGroup.h"
#include "library/MyLibraryDelegate.h"

namespace qv {

class MyLibrary;

class MyGroupsContainer {
 public:
  using Items = std::map<String, MyGroupPtr, std::less<>>;

  const std::vector<GroupPtr>& templateGroups() const { return templateGroups_; }
  const Items& items() const { return items_; }
  void setDelegate(MyLibraryDelegate* delegate) { delegate_ = delegate; }
  bool contentsChanged() const { return contentsChanged_; }
  void setContentsChanged(bool changed) { contentsChanged_ = changed; }

  void markChanged();
  void setTemplates(std::vector<GroupPtr> templates) { templateGroups_ = std::move(templates); }
  std::vector<String> templateNames() const;
  // The first template whose name or uuid is `nameOrId`; nullptr for none.
  GroupPtr templateGroup(StringView nameOrId) const;
  std::vector<EditorNavItem> navItems() const;
  // Group copies of every stored group.
  std::vector<Group> sortedGroups() const;
  std::vector<String> names() const;
  MyGroupPtr group(const String& uuid) const;
  void store(MyGroupPtr group);
  void remove(const std::vector<String>& uuids);
  // A new group with a fresh uuid and a copy of the template's entries (none without a template);
  // returns its uuid. `name` is used as given (the library makes it unique).
  String newGroup(const String& name, const std::optional<String>& templateName);
  std::optional<String> duplicate(const String& uuid, const MyLibrary& library);
  bool contains(const String& uuid) const { return items_.count(uuid) != 0; }
  void add(const std::vector<MyGroupPtr>& groups);
  bool load(const Value::Dictionary* groups);
  // Every group's rich stored form under its key.
  Value::Dictionary exportDictionary() const;

 private:
  std::vector<GroupPtr> templateGroups_;
  Items items_;
  MyLibraryDelegate* delegate_ = nullptr;
  bool contentsChanged_ = true;
};

}  // namespace qv
