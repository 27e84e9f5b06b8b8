// A text view that a cleaner can be applied to from a menu: the editor windows' main text view
// implements it. applyCleaner cleans the selection, or the whole text without one, as one undoable
// step.
#pragma once

#include "platform/String.h"

namespace qv::ui {

class CleanerTextTarget {
 public:
  virtual ~CleanerTextTarget() = default;
  virtual void applyCleaner(const String& token) = 0;
};

}  // namespace qv::ui
