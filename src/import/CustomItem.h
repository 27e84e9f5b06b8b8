// CustomItem is the plain record of one custom item, a group or a cleaner, with its descriptive
// fields and its stored form. It carries no behaviour.
#pragma once

#include <optional>

#include "helpers/RawValueTable.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

struct CustomItem {
  enum class ItemType { unknown, group, cleaner };

  ItemType type = ItemType::unknown;
  String name;
  String uuid;
  String author;
  String version;
  String comment;
  String changeid;
  Value::Dictionary data;
};

inline constexpr RawValueTable<CustomItem::ItemType, 3> customItemTypeRawValues{{u"unknown", u"group", u"cleaner"}};

inline constexpr StringView rawValue(CustomItem::ItemType type) { return customItemTypeRawValues.rawValue(type); }
inline constexpr std::optional<CustomItem::ItemType> customItemType(StringView raw) {
  return customItemTypeRawValues.caseFor(raw);
}

}  // namespace qv
