/*
 * Turns an flock on a sibling lock file into an owned value: acquire opens the path lockFile
 * gives, hands the descriptor to a FileLock and then locks it, and closing that descriptor in the
 * destructor gives the lock up.
 */
#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileIO.h"

namespace qv::platform {

std::filesystem::path FileLock::lockFile(const std::filesystem::path& file) {
  std::error_code ignored;  // a chain of links too long: the write fails on its own
  std::filesystem::path lock = followLinks(file, ignored);
  lock += ".lock";
  return lock;
}

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& file, Wait wait, std::error_code& error) {
  error.clear();
  const int fd = ::open(lockFile(file).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = {errno, std::generic_category()};
    return std::nullopt;
  }
  // Owned before flock is tried, so the failing return below closes the descriptor.
  FileLock lock(fd);
  const int operation = wait == Wait::untilFree ? LOCK_EX : LOCK_EX | LOCK_NB;
  while (::flock(fd, operation) != 0) {
    // A signal interrupted the wait; ask again.
    if (errno == EINTR) continue;
    error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again)
                                 : std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  return lock;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv::platform
