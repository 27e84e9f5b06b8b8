// CleanerApplier is where a cleaner chosen in a menu goes: the application's implementation sends
// it to the text view of the front editor window (its main window when that is an editor, else the
// first editor window) and does nothing without an editor window.
#pragma once

#include "platform/String.h"

namespace qv::app {

class CleanerApplier {
 public:
  virtual ~CleanerApplier() = default;
  virtual void applyCleaner(const String& token) = 0;
};

}  // namespace qv::app
