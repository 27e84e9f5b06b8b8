// MyGroup is a user group: a named, ordered list of entries in the user's library, shared by
// reference between the library, its editors and lists (MyGroupPtr).
//
// Stored form (`groupExportDictionary`, `groupFromDictionary`): "datatype" "group", "name",
// "uuid", "list" (the list token of every entry) and, in the rich form, "richlist" (one rich entry
// per entry, GroupItem.h). Reading takes the "richlist" entries that are string dictionaries and,
// when that gives none, the strings of "list". A form without a string "name" and "uuid" reads as
// no group; a "richlist" or "list" that is not an array, and elements of the wrong kind, are
// skipped. Labels keep their text only in the rich form.
#pragma once

#include <memory>
#include <vector>

#include "engine/EngineLibrary.h"
#include "library/GroupItem.h"
#include "platform/Value.h"

namespace qv {

class MyGroup;
using MyGroupPtr = std::shared_ptr<MyGroup>;

class MyGroup final : public IGroup {
 public:
  // The uuid of the placeholder group the editors show before they have a real one.
  static constexpr StringView BlankUUID = u"0000";

  MyGroup(String name, String uuid, std::vector<GroupItem> items = {})
      : name_(std::move(name)), uuid_(std::move(uuid)), items_(std::move(items)) {}

  const String& name() const override { return name_; }
  const String& uuid() const override { return uuid_; }
  const std::vector<GroupItem>& items() const override { return items_; }
  void setName(String name) { name_ = std::move(name); }
  void setUuid(String uuid) { uuid_ = std::move(uuid); }
  void setItems(std::vector<GroupItem> items) { items_ = std::move(items); }
  std::vector<GroupItem>& mutableItems() { return items_; }

  bool isBlankUUID() const { return uuid_ == BlankUUID; }

  Value::Dictionary groupExportDictionary(bool rich) const;

  // Name, uuid and items; identity is not compared.
  friend bool operator==(const MyGroup& a, const MyGroup& b) {
    return a.name_ == b.name_ && a.uuid_ == b.uuid_ && a.items_ == b.items_;
  }

 private:
  String name_;
  String uuid_;
  std::vector<GroupItem> items_;
};

// The group of a stored form; nullptr for none (see above).
MyGroupPtr groupFromDictionary(const Value* dictionary);

}  // namespace qv
