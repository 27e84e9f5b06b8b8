// Makes the addresses written in a text into links (`clickable` true), or removes every link from
// the text (false). Characters and other attributes do not change.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class MakeHyperlinksClickable : public BaseAction {
 public:
  explicit MakeHyperlinksClickable(bool clickable) : clickable_(clickable) {}

  bool clickable() const { return clickable_; }
  void performAction(AttributedString& text) override;

 private:
  bool clickable_;
};

}  // namespace qv
