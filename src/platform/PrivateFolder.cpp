/*
 * Makes or checks a folder that only the current user may enter; making always ends in the same
 * check.
 */
#include "platform/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace qv::platform {
namespace {

Error systemError(const std::string& what, const std::filesystem::path& path) {
  return Error{what + " " + path.native() + ": " + std::strerror(errno)};
}

}  // namespace

Result<void> makePrivateFolder(const std::filesystem::path& folder) {
  // An existing entry is no failure yet: the check below decides whether it will do.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return systemError("cannot make the folder", folder);
  return checkPrivateFolder(folder);
}

Result<void> checkPrivateFolder(const std::filesystem::path& folder) {
  struct stat info {};
  // lstat does not follow a link, so a link to a folder fails the next test.
  if (::lstat(folder.c_str(), &info) != 0) return systemError("cannot inspect the folder", folder);
  if (!S_ISDIR(info.st_mode)) return Error{"not a folder: " + folder.native()};
  if (info.st_uid != ::geteuid()) return Error{"the folder belongs to another user: " + folder.native()};
  // The mask includes the set-id and sticky bits, so 01700 is reset too.
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    return systemError("cannot restrict the folder", folder);
  }
  return {};
}

}  // namespace qv::platform
