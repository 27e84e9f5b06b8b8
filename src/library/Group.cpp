/*
 * Orders groups by name, converts them to and from the keyed form, and searches their items.
 * Encoding and decoding delegate each entry to the GroupItem functions, so a change to an item's
 * keys belongs there.
 */
#include "library/Group.h"

#include <unicode/uchar.h>

#include "library/NameOrder.h"
#include "platform/CaseMapping.h"

namespace qv {

bool operator<(const Group& a, const Group& b) { return nameLess(a.name_, b.name_); }

Value Group::encode() const {
  Value::Array encodedItems;
  encodedItems.reserve(items_.size());
  for (const auto& item : items_) encodedItems.push_back(encodeGroupItem(item));
  return Value(Value::Dictionary{
      {u"name", Value(name_)},
      {u"uuid", Value(uuid_)},
      {u"items", Value(std::move(encodedItems))},
  });
}

Result<Group> Group::decode(const Value& encoded) {
  KeyedDecoder decoder(encoded, "Group");
  String name = decoder.decodeString(u"name");
  String uuid = decoder.decodeString(u"uuid");
  const Value::Array& encodedItems = decoder.decodeArray(u"items");
  // The decoder remembers a failure, so this one check covers all three reads; it must precede any
  // use of encodedItems.
  if (decoder.failed()) return decoder.error();
  std::vector<GroupItem> items;
  items.reserve(encodedItems.size());
  for (const auto& entry : encodedItems) {
    auto item = decodeGroupItem(entry);
    // The first bad item ends the decode with its own error, and the items already read are
    // discarded.
    if (!item) return item.error();
    items.push_back(std::move(item).value());
  }
  return Group(std::move(name), std::move(uuid), std::move(items));
}

std::vector<GroupItem> itemsMatching(const IGroup& group, StringView search) {
  if (search.empty()) return group.items();
  const String lowered = platform::lowercase(search);
  // Starts with one empty word so that back() is valid from the first character. "Quote  Tab" with
  // two blanks becomes "quote", "", "tab".
  std::vector<String> words(1);
  for (char16_t unit : lowered) {
    if (u_isblank(unit)) {
      words.emplace_back();
    } else {
      words.back() += unit;
    }
  }
  std::vector<GroupItem> found;
  for (const auto& item : group.items()) {
    if (item.type != GroupItem::ItemType::token) continue;
    const String name = platform::lowercase(item.name);
    for (const auto& word : words) {
      // One matching word is enough, anywhere in the name. Empty words are excluded because find
      // would report them in every name; a search of blanks alone therefore finds nothing.
      if (!word.empty() && name.find(word) != String::npos) {
        found.push_back(item);
        // Stops at the first match, so an item matching several words is added once.
        break;
      }
    }
  }
  return found;
}

}  // namespace qv
