// Group is a group as a plain value: a display name, an id (a uuid for a user group, "##..." for
// a built-in one) and its entries in order. Lists that mix built-in and user groups hold IGroup
// pointers (GroupPtr); `Group(const IGroup&)` copies any of them into a value.
//
// Keyed form: "name", "uuid" (strings) and "items" (array of keyed group items, GroupItem.h).
// Every key is required and the decode is all or nothing.
#pragma once

#include <vector>

#include "engine/EngineLibrary.h"
#include "library/GroupItem.h"
#include "library/KeyedCoder.h"

namespace qv {

class Group final : public IGroup {
 public:
  Group() = default;
  Group(String name, String uuid, std::vector<GroupItem> items = {})
      : name_(std::move(name)), uuid_(std::move(uuid)), items_(std::move(items)) {}
  explicit Group(const IGroup& other) : Group(other.name(), other.uuid(), other.items()) {}

  const String& name() const override { return name_; }
  const String& uuid() const override { return uuid_; }
  const std::vector<GroupItem>& items() const override { return items_; }
  void setName(String name) { name_ = std::move(name); }
  void setItems(std::vector<GroupItem> items) { items_ = std::move(items); }

  // Name, uuid and the items in order.
  friend bool operator==(const Group& a, const Group& b) {
    return a.name_ == b.name_ && a.uuid_ == b.uuid_ && a.items_ == b.items_;
  }
  // By name alone (NameOrder.h).
  friend bool operator<(const Group& a, const Group& b);

  Value encode() const;
  static Result<Group> decode(const Value& encoded);

 private:
  String name_;
  String uuid_;
  std::vector<GroupItem> items_;
};

// The entries a search for `search` shows. An empty search gives every entry, labels and
// separators included. Otherwise the lower-cased search is split at every horizontal blank
// (consecutive blanks give empty words, which match nothing) and the result is every token entry,
// in order, whose lower-cased name contains one of the words.
std::vector<GroupItem> itemsMatching(const IGroup& group, StringView search);

}  // namespace qv
