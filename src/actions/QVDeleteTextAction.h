// "text.delete": deletes every character of the text.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class QVDeleteTextAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

}  // namespace qv
