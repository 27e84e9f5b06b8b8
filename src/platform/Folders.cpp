/*
 * Works out per-user folders from environment variables, with places under the home folder as
 * fallback, and creates the application's own ones. No state is kept between calls. The creating
 * lookups go through created, which hands the path to createFolder and answers it whatever the
 * outcome.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace qv::platform {

namespace {

std::filesystem::path absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty and relative values all count as missing; the empty path tells the caller to fall
  // back.
  if (!value || value[0] != '/') return {};
  return value;
}

std::filesystem::path created(std::filesystem::path folder, std::error_code* error) {
  std::error_code result = Folders::createFolder(folder);
  if (error) *error = result;
  return folder;
}

}  // namespace

std::filesystem::path Folders::home() {
  if (auto home = absoluteVariable("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return "/";
}

std::filesystem::path Folders::dataHome() {
  auto folder = absoluteVariable("XDG_DATA_HOME");
  return folder.empty() ? home() / ".local" / "share" : folder;
}

std::filesystem::path Folders::configHome() {
  auto folder = absoluteVariable("XDG_CONFIG_HOME");
  return folder.empty() ? home() / ".config" : folder;
}

std::filesystem::path Folders::applicationSupport(std::error_code* error) {
  return created(dataHome() / "Quorvane", error);
}

std::filesystem::path Folders::groupContainer(std::error_code* error) {
  return created(dataHome() / "quorvane9-group", error);
}

std::filesystem::path Folders::userDefaults(std::error_code* error) {
  return created(configHome() / "quorvane9", error);
}

std::error_code Folders::createFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return {};
  if (std::filesystem::exists(folder, error)) return std::make_error_code(std::errc::not_a_directory);
  // Parents come first, since mkdir makes one level; the recursion ends at an existing folder, the
  // root, or a relative name without parent.
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    if (auto parentError = createFolder(folder.parent_path())) return parentError;
  }
  // EEXIST is no failure yet: another process may have made the folder since the check above.
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  // The name may be held by something else, such as a dangling link, which exists reports as
  // absent.
  if (!std::filesystem::is_directory(folder, error)) return std::make_error_code(std::errc::not_a_directory);
  return {};
}

}  // namespace qv::platform
