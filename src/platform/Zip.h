// Zip archives on libzip: writing a folder into an archive, and listing and extracting for checks.
//
// zipFolder stores every regular file and folder under `folder` by its path relative to the folder
// (or, with keepParent, relative to the folder's parent, so the archive holds the folder itself).
// Symbolic links are not followed and not stored. The archive is written to a temporary file and
// renamed into place when complete, so a failure never leaves a partial archive at `archive`.
//
// extract never writes outside `destination`: an entry with an absolute path or a ".." component
// fails the extraction. Entries larger than `maxEntryBytes` fail it as well.
// Answers an empty error code on success. Thread-safe (no shared state).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace qv::platform {

class Zip {
 public:
  static std::error_code zipFolder(const std::filesystem::path& folder, const std::filesystem::path& archive,
                                   bool keepParent = false);
  // The entry names in archive order (folders end with "/"); nothing when it cannot be read.
  static std::optional<std::vector<std::string>> list(const std::filesystem::path& archive);
  static std::error_code extract(const std::filesystem::path& archive, const std::filesystem::path& destination,
                                 size_t maxEntryBytes = size_t{1} << 30);
};

}  // namespace qv::platform
