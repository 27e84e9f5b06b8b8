#include "platform/ResourceDirectory.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace qv::platform {

namespace {

// The installed folder relative to the executable's folder, and the source tree's folder: both come
// from the build, and only this file sees them.
constexpr const char* InstalledFromExecutable = QV_INSTALLED_RESOURCES_FROM_BIN;
constexpr const char* SourceTreeResources = QV_SOURCE_RESOURCE_DIR;

std::optional<std::filesystem::path> installedResourceDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const auto folder = (executable.parent_path() / InstalledFromExecutable).lexically_normal();
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder;
}

}  // namespace

std::filesystem::path resourceDirectory() {
  const char* overridden = std::getenv("QV_RESOURCE_DIR");
  if (overridden != nullptr && *overridden != '\0') return overridden;
  static const std::optional<std::filesystem::path> installed = installedResourceDirectory();
  return installed ? *installed : std::filesystem::path(SourceTreeResources);
}

}  // namespace qv::platform
