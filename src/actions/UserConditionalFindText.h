// "if.match.text": its children run on every match of a find (or on one capture group of every
// match). The find parameters are those of the find action, variables substituted; "replace" plays
// no part. An empty find, or a pattern that does not compile, selects nothing. A literal find has only
// group 0, so a non-zero "capture_group" selects nothing there; a group that took no part in a match
// gives an empty range, which is skipped.
#pragma once

#include "engine/UserConditionalBaseAction.h"

namespace qv {

class UserConditionalFindText : public UserConditionalBaseAction {
 public:
  using UserConditionalBaseAction::UserConditionalBaseAction;

 protected:
  void calculateConditional(const AttributedString& text, const Parameters& params) override;
};

}  // namespace qv
