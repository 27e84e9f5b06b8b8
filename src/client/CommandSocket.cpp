/*
 * Finds the channel's socket path, builds socket addresses and asks the kernel for a peer's user
 * id.
 */
#include "client/CommandSocket.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace qv {

Result<std::filesystem::path> commandSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return Error{"XDG_RUNTIME_DIR is not set to an absolute path"};
  return std::filesystem::path(runtime) / "quorvane9" / "command.sock";
}

SocketFd::~SocketFd() {
  // A default-made or moved-from SocketFd holds -1 and has nothing to close.
  if (fd_ >= 0) ::close(fd_);
}

Result<sockaddr_un> socketAddress(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // The >= keeps one byte for the terminating zero copied below.
  if (text.empty() || text.size() >= sizeof(address.sun_path)) {
    return Error{"the socket path is too long for a Unix-domain socket: " + text};
  }
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

std::optional<uid_t> peerUid(int socket) {
  ucred credentials{};
  socklen_t length = sizeof(credentials);
  // A short answer counts as none: the zeroed credentials would otherwise pass for user id 0,
  // which is root.
  if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials)) {
    return std::nullopt;
  }
  return credentials.uid;
}

}  // namespace qv
