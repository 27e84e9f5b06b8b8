// "style.text.color" and "style.text.backcolor" colour the whole text: "hexcolor" parsed as a
// calibrated colour (a malformed string gives black), or `defaultColor` when the key is absent, set
// under `attributeName` over every run.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class SetTextColorAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  void performAction(AttributedString& text) override;
  virtual Color defaultColor() const;      // opaque black
  virtual String attributeName() const;    // the foreground colour
};

class SetBackColorAction : public SetTextColorAction {
 public:
  using SetTextColorAction::SetTextColorAction;

  Color defaultColor() const override;     // opaque white
  String attributeName() const override;   // the background colour
};

}  // namespace qv
