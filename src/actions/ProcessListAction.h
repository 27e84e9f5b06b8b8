// ProcessListAction ("runtime.processlist") runs its children over the whole text once per row of
// the running cleaner's data list named "list_name", with the row's columns set as the variables
// "A".."D" and "col:A".."col:D". Each row's run sees the text as the previous one left it.
// Afterwards those eight variables are unset, whatever they held before and however the run ended.
#pragma once

#include "engine/UserContainerAction.h"

namespace qv {

class ProcessListAction : public UserContainerAction {
 public:
  using UserContainerAction::UserContainerAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
