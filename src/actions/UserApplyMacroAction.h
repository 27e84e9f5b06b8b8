// UserApplyMacroAction ("runtime.applymacro") runs the running cleaner's macro named by its
// parameter "uuid" on the text it is given (the whole text, or a conditional's copy of a range).
// A "uuid" that is not a string does nothing.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class UserApplyMacroAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
