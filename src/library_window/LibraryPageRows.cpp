#include "library_window/LibraryPageRows.h"

#include "library/MyLibrary.h"
#include "platform/CaseMapping.h"
#include "platform/StringTable.h"

namespace qv::library_window {
namespace {

void appendSection(std::vector<LibraryPageRow>& rows, EditorNavType type, StringView title, StringView folderID,
                   const std::vector<EditorNavItem>& items, const String& loweredFilter) {
  rows.push_back({{type, platform::localizedString(String(title)), String(folderID)}, true});
  for (const EditorNavItem& item : items) {
    if (loweredFilter.empty() || platform::lowercase(item.name).find(loweredFilter) != String::npos)
      rows.push_back({item, false});
  }
}

}  // namespace

LibraryPageRowSource librarySectionRows(std::weak_ptr<MyLibrary> library) {
  return [library = std::move(library)](const String& filter) {
    const String lowered = platform::lowercase(filter);
    const auto shown = library.lock();
    std::vector<LibraryPageRow> rows;
    appendSection(rows, EditorNavType::groups, u"Cleaner Groups", u"#groups",
                  shown ? shown->navItems(LibraryItemType::group) : std::vector<EditorNavItem>{}, lowered);
    appendSection(rows, EditorNavType::cleaner, u"Custom Cleaners", u"#cleaners",
                  shown ? shown->navItems(LibraryItemType::cleaner) : std::vector<EditorNavItem>{}, lowered);
    return rows;
  };
}

}  // namespace qv::library_window
