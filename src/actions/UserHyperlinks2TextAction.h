// "text.hyperlinks2text": writes every linked stretch of the text out through a pattern.
//
// Parameters: "pattern" (string, empty when absent) with the placeholders "{link}" (the link's
// address) and "{text}" (the linked characters), and "hyperlink_url" (boolean, NO: whether the
// inserted address is itself a link). Each attribute run that carries a link loses the link and is
// replaced by the pattern, set in the run's first character's attributes; only the first of each
// placeholder is filled. A link split into runs with different attributes gives one pattern per
// run. An empty pattern deletes every linked stretch; a text without links does not change. A link
// given as text uses that text as its address.
//
// Cost: one walk over the runs, last to first, plus the pattern per link run.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class UserHyperlinks2TextAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

}  // namespace qv
