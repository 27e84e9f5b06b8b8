// EditorNavItem is a node of the library window's navigation tree as the library model makes it:
// its kind, display name and the uuid of the cleaner or group it shows.
#pragma once

#include "platform/String.h"

namespace qv {

enum class EditorNavType { groups = 0, cleaner = 1, library = 2, workspace = 3, content = 4 };

struct EditorNavItem {
  EditorNavType type = EditorNavType::groups;
  String name;
  String uuid;
  friend bool operator==(const EditorNavItem&, const EditorNavItem&) = default;
};

}  // namespace qv
