// A launch's arguments and URLs, as any program may start the application with them: the bytes
// are the arguments, split at NUL. Nothing crashes; every file argument is made absolute and stays
// a file argument, so the running instance reads it as the launching one did; each URL is read
// for its command; the flags left on the launch pasteboard decide the mode and are taken away.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/AppGURLHandler.h"
#include "app/LaunchArguments.h"
#include "app/LaunchMode.h"
#include "ui_platform/QtString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv::app;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<qv::String> arguments;
  while (true) {
    const size_t end = bytes.find('\0');
    arguments.push_back(qv::fromUtf8(bytes.substr(0, end)));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  const std::vector<qv::String> resolved = withAbsolutePaths(arguments, "/fuzz/working folder");
  if (resolved.size() != arguments.size() || fileArguments(resolved).size() != fileArguments(arguments).size()) {
    std::abort();
  }
  for (const auto& file : fileArguments(resolved)) {
    if (!file.is_absolute()) std::abort();
  }
  for (const qv::String& argument : arguments) {
    if (isURLArgument(argument)) parseAppURL(qv::ui::toQString(argument));
  }
  const auto pasteboard = qv::platform::Pasteboard::unique();
  pasteboard->setString(arguments.front(), qv::platform::PasteboardTypeString);
  const auto flags = takeLaunchFlags(*pasteboard);
  if (!pasteboard->items().empty()) std::abort();
  launchesAsAgent(arguments, flags);
  return 0;
}
