// CleanerProperties is what the properties popover shows and edits of one cleaner.
#pragma once

#include "platform/String.h"

namespace qv::library_window {

struct CleanerProperties {
  String uuid;
  String name;
  String author;
  String comment;
  String version;
  friend bool operator==(const CleanerProperties&, const CleanerProperties&) = default;
};

}  // namespace qv::library_window
