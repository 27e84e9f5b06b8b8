/*
 * Builds a function that reloads a navigation tree of groups and cleaners at each call, applies
 * the filter and flattens the nodes into rows.
 */
#include "library_window/LibraryPageRows.h"

#include "library_window/EditorNavDataSource.h"

namespace qv::library_window {

LibraryPageRowSource librarySectionRows(std::weak_ptr<MyLibrary> library) {
  // The function holds the tree by shared pointer, so its copies share one tree and one filter
  // value.
  auto source = std::make_shared<EditorNavDataSource>(std::vector<EditorNavType>{EditorNavType::groups, EditorNavType::cleaner},
                                                      std::move(library));
  return [source](const String& filter) {
    source->reloadData();
    source->setFilterValue(filter);
    source->applyFilter();
    std::vector<LibraryPageRow> rows;
    for (const EditorNavNodePtr& node : source->items(true, true)) rows.push_back({node->record(), node->isFolder()});
    return rows;
  };
}

}  // namespace qv::library_window
