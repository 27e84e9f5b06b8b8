// The file clean the command-line tool asks for: the files and folders at `paths` cleaned as one
// batch run (BatchFileProcessor.h) with a script's file-cleaning arguments as its options
// (FileCleanOptions::fromDictionary), answering the lines of the run's log in order.
//
// Main thread only. REQUIRES: the services' engine is installed.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

std::vector<String> cleanFiles(const std::vector<std::filesystem::path>& paths, const Value::Dictionary& arguments);

}  // namespace qv
