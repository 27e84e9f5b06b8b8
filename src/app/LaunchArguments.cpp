/*
 * Sorts command-line arguments into the agent flag, URLs and paths, and rewrites only the paths
 * when they must be made absolute.
 */
#include "app/LaunchArguments.h"

#include "app/LaunchMode.h"

namespace qv::app {

namespace {

// Whatever is neither the flag nor a URL counts as a path, so an unknown option such as "-x" does
// too.
bool isPathArgument(StringView argument) {
  return !argument.empty() && argument != agentModeFlag && !isURLArgument(argument);
}

}  // namespace

bool isURLArgument(StringView argument) { return argument.find(u"://") != StringView::npos; }

std::vector<std::filesystem::path> fileArguments(const std::vector<String>& arguments) {
  std::vector<std::filesystem::path> files;
  for (const String& argument : arguments) {
    if (isPathArgument(argument)) files.emplace_back(toUtf8(argument));
  }
  return files;
}

std::vector<String> withAbsolutePaths(const std::vector<String>& arguments, const std::filesystem::path& workingFolder) {
  std::vector<String> resolved;
  for (const String& argument : arguments) {
    resolved.push_back(isPathArgument(argument)
                           ? fromUtf8((workingFolder / std::filesystem::path(toUtf8(argument))).string())
                           : argument);
  }
  return resolved;
}

bool namesAFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) || std::filesystem::is_directory(path, error);
}

}  // namespace qv::app
