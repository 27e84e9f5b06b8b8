/*
 * Walks the table's order once to build the "##Library" group. A token without a record is skipped
 * silently while labels stay, so a label can end up with no entries under it.
 */
#include "library/BuiltinCleanerTable.h"

#include "platform/StringTable.h"

namespace qv {

Group libraryGroup(const BuiltinCleanerTable& table) {
  std::vector<GroupItem> items;
  for (const auto& row : table.order()) {
    if (row.starts_with(LabelToken) || row == SpacerToken) {
      items.push_back(itemFromListToken(row));
    } else if (auto record = table.cleaner(row)) {
      items.push_back(makeTokenItem(row, record->name(), record->description()));
    }
  }
  return Group(platform::localizedString(u"Library"), u"##Library", std::move(items));
}

}  // namespace qv
