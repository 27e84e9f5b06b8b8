// Removes the quoting marks mail programs put before forwarded and replied lines: at the start of
// every line, the run of ">" characters, tabs and spaces. Marks after a line's first other
// character stay.
#pragma once

#include "engine/BaseAction.h"

namespace qv {

class RemoveForwardingMarksAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
