// ColorLookup maps the hex colours that older group entries stored ("#RRGGBB") to the colour tags
// of current group entries. Its table is the resource "import_color_conversion" (a string table:
// hex colour → tag number), written for the seven tag colours and black.
//
// What callers may rely on:
//  - Lookups match the text exactly (case included); a colour the table lacks is automatic.
//  - A missing or damaged resource gives an empty table (the string table logs the missing file),
//    so every colour reads as automatic and groups still convert. Entries whose value is not a
//    tag number (0 to 7) are left out.
//
// `shared` is read once per process, on first use. Thread-safe.
#pragma once

#include <map>

#include "engine/EngineLibrary.h"
#include "platform/String.h"
#include "platform/StringTable.h"

namespace qv {

class ColorLookup {
 public:
  static const ColorLookup& shared();
  static ColorLookup fromTable(const platform::StringTable& table);

  GroupItem::ItemColor color(StringView hexColor) const;
  const std::map<String, GroupItem::ItemColor, std::less<>>& table() const { return table_; }

 private:
  std::map<String, GroupItem::ItemColor, std::less<>> table_;
};

}  // namespace qv
