/*
 * Builds the colour map once from a string table, then answers lookups from it without changing
 * it.
 */
#include "import/ColorLookup.h"

#include "library/GroupItem.h"

namespace qv {

const ColorLookup& ColorLookup::shared() {
  static const ColorLookup lookup = fromTable(platform::StringTable::named("import_color_conversion"));
  return lookup;
}

ColorLookup ColorLookup::fromTable(const platform::StringTable& table) {
  ColorLookup lookup;
  for (const auto& [hexColor, tag] : table.entries()) {
    const std::optional<int64_t> raw = strictDecimal(tag);
    // Both steps must succeed: the text must parse as a number and that number must name a colour.
    if (const auto color = raw ? groupItemColor(*raw) : std::nullopt) lookup.table_.emplace(hexColor, *color);
  }
  return lookup;
}

GroupItem::ItemColor ColorLookup::color(StringView hexColor) const {
  const auto found = table_.find(hexColor);
  return found == table_.end() ? GroupItem::ItemColor::automatic : found->second;
}

}  // namespace qv
