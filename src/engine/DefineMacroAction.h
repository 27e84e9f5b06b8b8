// DefineMacroAction ("runtime.macro") holds a macro's actions. Met in the normal sequence of a
// cleaner it does nothing; the runner performs it by uuid from its macro table. Its parameters
// "uuid" and "name" identify it.
#pragma once

#include "engine/UserContainerAction.h"

namespace qv {

class DefineMacroAction : public UserContainerAction {
 public:
  using UserContainerAction::UserContainerAction;

  void performAction(AttributedString& text) override;
  // Runs the macro's actions on `text`.
  void performMacroAction(AttributedString& text) { performSubActions(text); }
};

}  // namespace qv
