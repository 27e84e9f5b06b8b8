// "text.insert": puts the text of "text" (its literal escapes processed) at the start ("where" 0,
// the default), at the end ("where" 2), or in place of the whole text (any other value). The inserted
// characters take the attributes the text gives a replacement there: those of the first replaced
// character, or for an insertion those of the character before it (at the start, the one after it).
#pragma once

#include <memory>

#include "engine/UserBaseAction.h"

namespace qv {

class TextInsertAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  // An action with the parameters {"where": where, "text": text}.
  static std::shared_ptr<TextInsertAction> actionSimpleInsert(const String& text, int64_t where);

  void performAction(AttributedString& text) override;
};

}  // namespace qv
