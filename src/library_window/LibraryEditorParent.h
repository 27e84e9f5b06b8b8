// What the library window's page coordinators (ui_platform/Coordinator.h) may ask of the window's
// top coordinator, and what they tell the window.
//
// Main thread only.
#pragma once

#include <optional>

#include "platform/String.h"

namespace qv::library_window {

// Posted on the default centre, with no object, when the shown item's title may have changed.
inline constexpr StringView MyLibraryTitleChangedNotification = u"MyLibraryTitleChanged";

class LibraryEditorParent {
 public:
  virtual ~LibraryEditorParent() = default;
  virtual void addNewCleaner() = 0;
  virtual void addNewGroup() = 0;
  // Selects the outline row of `id` (or the current id again), which shows its page.
  virtual void selectItem(const std::optional<String>& id) = 0;
  virtual void reloadNavigationList() = 0;
};

}  // namespace qv::library_window
