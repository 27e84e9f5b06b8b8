// "if.match.attribute": its children run on every run of the attribute that "attribute_tag" names
// whose value the tag selects (QVAttributeTagMap), in text order. Tag 0 (the default) and integers
// that name no tag select nothing.
#pragma once

#include "engine/UserConditionalBaseAction.h"

namespace qv {

class UserConditionalFindAttribute : public UserConditionalBaseAction {
 public:
  using UserConditionalBaseAction::UserConditionalBaseAction;

 protected:
  void calculateConditional(const AttributedString& text, const Parameters& params) override;
};

}  // namespace qv
