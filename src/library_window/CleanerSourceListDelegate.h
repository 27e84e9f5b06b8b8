// What the cleaner source list hands its new entries to.
#pragma once

#include "engine/EngineLibrary.h"

namespace qv::library_window {

class CleanerSourceListDelegate {
 public:
  virtual ~CleanerSourceListDelegate() = default;
  // One new entry to append to the group.
  virtual void addCleanerToGroup(const GroupItem& item) = 0;
};

}  // namespace qv::library_window
