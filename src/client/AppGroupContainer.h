// AppGroupContainer locates the application group's shared folder, where the application leaves
// the group data that the product's other processes read: the group container
// (platform::Folders::groupContainer, "$XDG_DATA_HOME/quorvane9-group") and its "Data" folder.
//
// What callers may rely on:
//  - `sharedDataFolderURL` creates the Data folder (with missing parents) on every call when it is
//    missing; a failure to create it is ignored (the read or write that follows fails instead).
//  - `sharedDataFileURL(name)` is the Data folder with `name` appended as one path component.
//  - Each answers nothing when there is no container; on Linux there always is one.
//
// Thread-safe.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/String.h"

namespace qv {

// The application group, whose name the shared defaults suite takes too.
inline constexpr StringView ApplicationGroupIdentifier = u"N4QZ8KWR2V.com.ostrevan.quorvane";

class AppGroupContainer {
 public:
  static std::optional<std::filesystem::path> containerURL();
  static std::optional<std::filesystem::path> sharedDataFolderURL();
  static std::optional<std::filesystem::path> sharedDataFileURL(const std::filesystem::path& name);
};

}  // namespace qv
