// "text.substring": keeps one stretch of the text, with its attributes. Counts and positions are in
// characters (grapheme clusters: a letter with its marks, an emoji sequence), so the stretch never
// splits one. With L the number of characters, c = "count" and s = "start" (both 0 when absent):
// "cmd" 0 keeps the first min(c, L) characters, 1 the last min(c, L), 2 the min(c, L - p)
// characters from p = max(s, 0) (nothing when s > L); any other "cmd" changes nothing. A negative
// count keeps nothing.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class UserSubstringAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
};

}  // namespace qv
