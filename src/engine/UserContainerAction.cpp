/*
 * Null children are dropped when added, so the loop can dereference every entry; the length check
 * after each child stops growth before the next runs.
 */
#include "engine/UserContainerAction.h"

#include "engine/CleanLimit.h"

namespace qv {

void UserContainerAction::addSubAction(UserActionPtr action) {
  if (action) subActions_.push_back(std::move(action));
}

void UserContainerAction::performSubActions(AttributedString& text) {
  for (const UserActionPtr& action : subActions_) {
    action->performAction(text);
    CleanLimit::check(text);
  }
}

void UserContainerAction::performAction(AttributedString& text) { performSubActions(text); }

}  // namespace qv
