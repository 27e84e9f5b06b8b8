// CleanerActionManager supplies the rows of the cleaner editor's action source list: a fixed,
// grouped list of 47 action rows (6 headers, 4 separators, 37 action kinds, all in the catalogue)
// and one row per item of the built-in "##Library" group.
//
// The library group is handed in by the caller (the client facade's
// QVClientGroupsContainer::libraryGroup), so the cleaner rows are made anew from the current
// group data at every call.
//
// Main thread only. The action rows are made once, with the shared instance.
#pragma once

#include <vector>

#include "engine/ActionInfo.h"
#include "engine/EngineLibrary.h"

namespace qv {

class CleanerActionManager {
 public:
  static CleanerActionManager& shared();

  // The fixed action rows, in order.
  const std::vector<ActionInfo>& list() const { return list_; }

  // action: the action rows; cleaner: the cleaner rows of `libraryGroup`; all: the action rows,
  // a header named with the localized "Cleaners", then the cleaner rows.
  std::vector<ActionInfo> items(ActionInfo::DataType type, const IGroup& libraryGroup) const;
  // One "applycleaner.static" row per item of `libraryGroup`, in its order.
  static std::vector<ActionInfo> cleanerRows(const IGroup& libraryGroup);

 private:
  CleanerActionManager();

  std::vector<ActionInfo> list_;
};

}  // namespace qv
