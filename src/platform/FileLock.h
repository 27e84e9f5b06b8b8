// FileLock is an exclusive lock between processes on one file, for read-modify-write cycles and
// for writes that others must not disturb (see removeStaleTemporaries in FileIO.h).
//
// What callers may rely on:
//  - The lock is an flock on "<name>.lock" beside the file (beside the file a symbolic link leads
//    to, so every path to the file shares one lock). The lock file is made when missing and never
//    removed: removing it would let two processes hold locks on two different lock files.
//  - It is held until the FileLock is destroyed, and released by the kernel when the process dies,
//    so a killed process never leaves it held.
//  - Two FileLocks of one file exclude each other also within one process; a thread that already
//    holds the lock and asks again, waiting, deadlocks.
//
// The lock is advisory: it keeps out only the code that takes it too.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace qv::platform {

class FileLock {
 public:
  enum class Wait { untilFree, never };

  // Locks `file`'s lock file. None, with the reason in `error`, when the lock file cannot be
  // opened or made, or (Wait::never) when another holder has it (errc::resource_unavailable_try_again).
  static std::optional<FileLock> acquire(const std::filesystem::path& file, Wait wait, std::error_code& error);

  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  // "<name>.lock" beside the file `file` leads to.
  static std::filesystem::path lockFile(const std::filesystem::path& file);

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace qv::platform
