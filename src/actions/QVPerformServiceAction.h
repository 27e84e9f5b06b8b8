// "text.performservice": passes the text through the system service named by "name" (default "").
// This system offers no services, so every named service fails and the text is unchanged, without
// a message; an empty name does nothing either.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class QVPerformServiceAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString&) override {}
};

}  // namespace qv
