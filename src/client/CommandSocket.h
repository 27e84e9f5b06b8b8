// The pieces of a Unix-domain socket that the command channel's server and client share.
//
//  - commandSocketPath(): $XDG_RUNTIME_DIR/quorvane9/command.sock. The variable must hold an
//    absolute path (the per-user runtime folder); otherwise there is no channel and the error says so.
//  - SocketFd: owns one file descriptor and closes it once.
//  - socketAddress(): the address of a path, or an error when the path does not fit in one.
//  - peerUid(): the user id of the process at the other end of a connected socket, as the kernel
//    recorded it when the connection was made (SO_PEERCRED); none when the kernel cannot tell.
// Thread-safe.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/Result.h"

namespace qv {

Result<std::filesystem::path> commandSocketPath();

class SocketFd {
 public:
  SocketFd() = default;
  explicit SocketFd(int fd) : fd_(fd) {}
  SocketFd(SocketFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  SocketFd& operator=(SocketFd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  SocketFd(const SocketFd&) = delete;
  SocketFd& operator=(const SocketFd&) = delete;
  ~SocketFd();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

Result<sockaddr_un> socketAddress(const std::filesystem::path& path);

std::optional<uid_t> peerUid(int socket);

}  // namespace qv
