// UserApplyCleaner ("applycleaner", "applycleaner.static") cleans the text in place with the
// cleaner named by its parameter "cleaner_name" (a token or a display name): a complete nested
// clean through `cleanWith`, counted in the statistics. An empty name does nothing.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class UserApplyCleaner : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
