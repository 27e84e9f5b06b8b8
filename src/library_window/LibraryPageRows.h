// LibraryPageRows are the rows of the export and remove pages: the cleaner-groups folder and the
// custom-cleaners folder, each followed by its items whose name contains the filter text (ignoring
// case; an empty filter keeps every item). Folders stay when none of their items pass.
//
// The rows are read from the library at each call (through the navigation tree,
// EditorNavDataSource.h); a library that is gone gives the two folders alone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "library/EditorNavItem.h"

namespace qv {
class MyLibrary;
}

namespace qv::library_window {

struct LibraryPageRow {
  EditorNavItem item;
  bool isFolder = false;
};

using LibraryPageRowSource = std::function<std::vector<LibraryPageRow>(const String& filter)>;

// The rows of `library`'s groups and cleaners, in the library's order.
LibraryPageRowSource librarySectionRows(std::weak_ptr<MyLibrary> library);

}  // namespace qv::library_window
