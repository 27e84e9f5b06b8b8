// ActionSourceListDelegate receives the rows the user adds from the action palette (ActionSourceList):
// the cleaner editor makes new atoms from them and inserts them into its action list.
#pragma once

#include <vector>

#include "engine/ActionInfo.h"

namespace qv::cleaner_editor {

class ActionSourceListDelegate {
 public:
  virtual ~ActionSourceListDelegate() = default;
  // `rows` are never group rows and come in table order; never empty.
  virtual void addActions(const std::vector<ActionInfo>& rows) = 0;
};

}  // namespace qv::cleaner_editor
