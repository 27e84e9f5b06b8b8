/*
 * Creates one private pasteboard on first call and keeps returning it.
 */
#include "editor/find/FindPasteboard.h"

namespace qv::editor {

platform::Pasteboard& findPasteboard() {
  static const auto pasteboard = platform::Pasteboard::unique();
  return *pasteboard;
}

}  // namespace qv::editor
