// UserContainerAction runs its child actions in order on the text it is given: the compiled form of
// groups ("runtime.group") and of a cleaner's action list ("cleaner.actions"). An empty container
// does nothing.
#pragma once

#include <vector>

#include "engine/UserBaseAction.h"

namespace qv {

class UserContainerAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  bool isContainer() const override { return true; }
  void addSubAction(UserActionPtr action) override;
  const std::vector<UserActionPtr>& subActions() const { return subActions_; }

  // Performs every child, in order, on `text`. Throws TextTooLarge when a child leaves the text
  // longer than the clean's bound (CleanLimit.h).
  void performSubActions(AttributedString& text);
  void performAction(AttributedString& text) override;

 private:
  std::vector<UserActionPtr> subActions_;
};

// The same container for actions made in code rather than compiled from atoms; no identifier
// makes one.
using ContainerAction = UserContainerAction;

}  // namespace qv
