// How a launch decides between agent and standard mode.
//
// Another process may leave one string of launch flags on the named pasteboard
// "com.ostrevan.quorvane9.launchflags" before it starts the application. The pasteboard is the
// user's own (PasteboardStore.h: a 0700 folder in $XDG_RUNTIME_DIR), so other users cannot set
// the flags. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "platform/Pasteboard.h"
#include "platform/String.h"

namespace qv::app {

inline constexpr StringView launchFlagsPasteboardName = u"com.ostrevan.quorvane9.launchflags";
inline constexpr StringView agentModeFlag = u"--agentmode";

// The string on the pasteboard when its first readable object is one; the pasteboard is cleared
// whatever it held.
std::optional<String> takeLaunchFlags(platform::Pasteboard& pasteboard);

// Agent mode when the flags string contains "--agentmode"; without a string, when one of the
// arguments (the program path included) is exactly "--agentmode".
bool launchesAsAgent(const std::vector<String>& arguments, const std::optional<String>& launchFlags);

}  // namespace qv::app
