// RepeatAction ("runtime.repeat") runs its children "count" times (default 1) over the whole text;
// a count below 1 runs them never. Before each run it writes "loopCounter = " and the number of
// runs still to do to standard output.
#pragma once

#include "engine/UserContainerAction.h"

namespace qv {

class RepeatAction : public UserContainerAction {
 public:
  using UserContainerAction::UserContainerAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
