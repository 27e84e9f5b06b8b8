// The line actions: "style.text.underline" and "style.text.strikethru" set or clear a line over the
// whole text, walking its runs from the last to the first.
//
// Parameters: "line_style" (0 none, 1 single, 2 thick, 9 double), "line_pattern" (0 solid, 1 dot,
// 2 dash, 3 dash-dot, 4 dash-dot-dot), "hexcolor" (the line's colour, black when absent or
// malformed), "line_byword". The stored value is pattern << 8 | 0x8000 when by word | style. A
// style of 0 removes both the line and its colour, whatever the other parameters say.
//
// The base class names no attribute and does nothing; the subclasses name the attribute pair only.
#pragma once

#include "engine/UserBaseAction.h"

namespace qv {

class SetLineAttributeAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;

  virtual String attributeName() const { return {}; }
  virtual String colorAttributeName() const { return {}; }
  void performAction(AttributedString& text) override;
};

class SetUnderlineAction : public SetLineAttributeAction {
 public:
  using SetLineAttributeAction::SetLineAttributeAction;
  String attributeName() const override;
  String colorAttributeName() const override;
};

class SetStrikeThroughAction : public SetLineAttributeAction {
 public:
  using SetLineAttributeAction::SetLineAttributeAction;
  String attributeName() const override;
  String colorAttributeName() const override;
};

// "style.text.superscript": "script_type" 0 removes every superscript level, 1 leaves the whole
// text at level +1, 2 at -1; any other value changes nothing.
class SetSuperscriptAction : public UserBaseAction {
 public:
  using UserBaseAction::UserBaseAction;
  void performAction(AttributedString& text) override;
};

}  // namespace qv
