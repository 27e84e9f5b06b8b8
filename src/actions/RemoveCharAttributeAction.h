// "style.attribute.remove" removes the attribute that "attribute_tag" names from exactly the runs
// that "if.match.attribute" selects for the same parameters (QVAttributeTagMap): tag 201 removes
// single underlines only, tag 100 every foreground colour but black. A tag that names nothing (an
// absent one included) changes nothing.
//
// AddCharAttributeAction is its empty counterpart: it leaves the text unchanged and no identifier
// makes it.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class RemoveCharAttributeAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

class AddCharAttributeAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
};

}  // namespace qv
