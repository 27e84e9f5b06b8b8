// The application's find pasteboard: the last find text, shared by the find pane and every find
// record. Linux has no system-wide find pasteboard, so this one lives in the process.
#pragma once

#include "platform/Pasteboard.h"

namespace qv::editor {

// The same in-memory pasteboard for the life of the process. Main thread only.
platform::Pasteboard& findPasteboard();

}  // namespace qv::editor
