// What quorvane-app was given on its command line (the program path not included): the agent flag
// ("--agentmode"), URLs (any argument holding "://") and, every other argument but an empty one,
// the path of a file to open.
//
// A later launch hands its arguments to the instance that runs (SingleInstance.h), which works in
// a folder of its own: the launching process makes the paths absolute first, so that both mean
// the same files, and tells of the missing ones itself.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/String.h"

namespace qv::app {

bool isURLArgument(StringView argument);

// The paths among the arguments, in their order.
std::vector<std::filesystem::path> fileArguments(const std::vector<String>& arguments);

// The arguments with each path made absolute against `workingFolder`; the flag and URLs as they are.
// REQUIRES: `workingFolder` is absolute.
std::vector<String> withAbsolutePaths(const std::vector<String>& arguments, const std::filesystem::path& workingFolder);

// Whether `path` names a file or a folder there is.
bool namesAFile(const std::filesystem::path& path);

}  // namespace qv::app
