/*
 * Builds each location from the one before it, container, then data folder, then file, so a
 * missing container passes through as an empty answer.
 */
#include "client/AppGroupContainer.h"

#include "platform/Folders.h"

namespace qv {

std::optional<std::filesystem::path> AppGroupContainer::containerURL() {
  return platform::Folders::groupContainer();
}

std::optional<std::filesystem::path> AppGroupContainer::sharedDataFolderURL() {
  std::optional<std::filesystem::path> container = containerURL();
  if (!container) return std::nullopt;
  std::filesystem::path folder = *container / "Data";
  platform::Folders::createFolder(folder);  // a failure shows in the read or write that follows
  return folder;
}

// `name` must be relative: joining an absolute path would discard the folder.
std::optional<std::filesystem::path> AppGroupContainer::sharedDataFileURL(const std::filesystem::path& name) {
  std::optional<std::filesystem::path> folder = sharedDataFolderURL();
  if (!folder) return std::nullopt;
  return *folder / name;
}

}  // namespace qv
