// Where the system's own resources (string tables, name and entity lists, templates) are read from.
//
// The folder is, in order:
//  1. $QV_RESOURCE_DIR when it is set and not empty (tests point it at their own tables);
//  2. the installed layout beside the running executable: <prefix>/bin/quorvane reads
//     <prefix>/share/quorvane/resources, so an installed tree works wherever it is moved;
//  3. the source tree's resources/ folder, built in, which serves the programs of a build tree.
// The first that applies is answered whether or not it exists; only the installed folder is
// checked for existence, since a build tree has none beside its binaries.
//
// Cost: the executable's folder is looked up once per process. Thread-safe.
#pragma once

#include <filesystem>

namespace qv::platform {

std::filesystem::path resourceDirectory();

}  // namespace qv::platform
