// What a window that embeds the cleaner list (QVCleanerListViewController) is told: the row the
// user applied. Without a delegate the list applies a chosen cleaner to the front editor itself.
#pragma once

#include "platform/String.h"

namespace qv::ui {

class QVCleanerListViewDelegate {
 public:
  virtual ~QVCleanerListViewDelegate() = default;
  // A row was applied: `token` is a cleaner row's token, "#LABEL:" for a label row, "#SPACER" for a
  // separator row; `name` and `desc` are the row's.
  virtual void didChooseCleaner(const String& token, const String& name, const String& desc) = 0;
  // True keeps the list from turning its edit options on when it is made.
  virtual bool suppressesEditOptions() const { return false; }
};

}  // namespace qv::ui
