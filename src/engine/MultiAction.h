// MultiAction performs a fixed list of actions in order on the same text; an empty list does
// nothing. Built-in cleaners compose their actions with it. A list of tokens becomes a MultiAction
// through `PerformAction::multiActionWithNameList` (actions/PerformAction.h), since applying a
// token by name is the cleaner-running actions' job.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class MultiAction : public BaseAction {
 public:
  explicit MultiAction(ActionList actions) : actionlist_(std::move(actions)) {}

  const ActionList& actionlist() const { return actionlist_; }
  void setActionlist(ActionList actions) { actionlist_ = std::move(actions); }

  void performAction(AttributedString& text) override;

 private:
  ActionList actionlist_;
};

}  // namespace qv
