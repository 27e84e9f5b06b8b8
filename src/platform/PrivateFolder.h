// Folders that belong to the user alone, for files other users must neither read nor replace (the
// command channel's socket, the shared pasteboards).
//
// makePrivateFolder makes `folder` with mode 0700 when it is missing (its parent must exist);
// checkPrivateFolder takes an existing one only. Either way the folder must then be a real folder
// (not a symbolic link) owned by this process's effective user, and a mode other than 0700 is set
// to 0700. The error says which check failed. Thread-safe.
#pragma once

#include <filesystem>

#include "platform/Result.h"

namespace qv::platform {

Result<void> makePrivateFolder(const std::filesystem::path& folder);
Result<void> checkPrivateFolder(const std::filesystem::path& folder);

}  // namespace qv::platform
