/*
 * Reads one-time launch flags from a pasteboard and decides from them or the arguments whether to
 * run as an agent.
 */
#include "app/LaunchMode.h"

#include <algorithm>
#include <variant>

namespace qv::app {

std::optional<String> takeLaunchFlags(platform::Pasteboard& pasteboard) {
  std::optional<String> flags;
  const auto objects = pasteboard.readObjects({platform::PasteboardReadingClass::string});
  if (!objects.empty()) {
    if (const auto* text = std::get_if<String>(&objects.front())) flags = *text;
  }
  pasteboard.clearContents();
  return flags;
}

bool launchesAsAgent(const std::vector<String>& arguments, const std::optional<String>& launchFlags) {
  // A flags string decides alone: without the flag in it, the arguments are not consulted.
  if (launchFlags) return launchFlags->find(agentModeFlag) != String::npos;
  return std::ranges::find(arguments, agentModeFlag) != arguments.end();
}

}  // namespace qv::app
