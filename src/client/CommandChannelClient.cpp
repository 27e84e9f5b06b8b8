/*
 * Sends one framed request over a local stream socket and blocks until a framed reply is read,
 * turning each failure into a status and a message. One deadline, fixed when send begins, is
 * handed to the connecting, writing and reading steps. The socket is non-blocking, so the writing
 * and reading loops try their system call first and wait only when it would block.
 */
#include "client/CommandChannelClient.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <variant>

#include "client/CommandFrame.h"
#include "client/CommandSocket.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;
using Answer = CommandChannelClient::Answer;
using Status = CommandChannelClient::Status;

Answer failure(Status status, std::string message) { return {status, std::nullopt, std::move(message)}; }

// Reads errno at the moment of the call, so it must come before anything else that could change
// it.
std::string reason() { return std::strerror(errno); }

// Waits until `socket` is ready for `events` or the deadline passes; false on timeout or error.
bool waitFor(int socket, short events, Clock::time_point deadline) {
  // The time left is worked out afresh each turn, so signals that interrupt the poll do not
  // lengthen the wait. Rounding up turns 0.4 ms into 1 ms instead of giving up early.
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd descriptor{socket, events, 0};
    const int ready = ::poll(&descriptor, 1, static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
    // Ready also covers a hang-up or socket error; the caller's next send or read then finds out
    // which.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

// A connection to the server, or why there is none.
std::variant<SocketFd, Answer> connectTo(const std::filesystem::path& path, Clock::time_point deadline) {
  Result<sockaddr_un> address = socketAddress(path);
  if (!address) return failure(Status::NoServer, address.error().message);
  SocketFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return failure(Status::NoServer, "cannot make a socket: " + reason());
  while (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address.value()), sizeof(sockaddr_un)) != 0) {
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return failure(Status::NoServer, "no server at " + path.native() + ": " + reason());
    // The server's backlog is full: it is busy, not gone.
    if (Clock::now() >= deadline) return failure(Status::TimedOut, "the server at " + path.native() + " is busy");
    // A local socket that was refused for a full backlog has no pending connection to poll for, so
    // the attempt is repeated after a short pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Checked before a single byte of the request is written. A peer whose user cannot be determined
  // compares unequal and is refused as well.
  if (peerUid(socket.get()) != ::geteuid()) {
    return failure(Status::Dropped, "the server at " + path.native() + " runs as another user");
  }
  return socket;
}

}  // namespace

Answer CommandChannelClient::send(const CommandEvent& request) const {
  const Clock::time_point deadline = Clock::now() + timeout_;
  const std::string body = request.propertyList();
  if (body.size() > MaxCommandFrameSize) return failure(Status::TooLarge, "the request is larger than the channel takes");
  std::variant<SocketFd, Answer> connected = connectTo(socketPath_, deadline);
  if (Answer* refused = std::get_if<Answer>(&connected)) return std::move(*refused);
  // Only borrowed: `connected` owns the socket and must stay in scope until the reply is read.
  const int socket = std::get<SocketFd>(connected).get();

  const std::string frame = commandFrame(body);
  for (size_t written = 0; written < frame.size();) {
    // A send may take just part of the frame, so `written` marks where the next one starts.
    // MSG_NOSIGNAL makes a closed peer show up as an error here instead of a SIGPIPE, which by
    // default ends the process.
    const ssize_t count = ::send(socket, frame.data() + written, frame.size() - written, MSG_NOSIGNAL);
    if (count >= 0) {
      written += static_cast<size_t>(count);
    } else if (errno == EAGAIN) {
      if (!waitFor(socket, POLLOUT, deadline)) return failure(Status::TimedOut, "the server did not take the request in time");
    } else if (errno != EINTR) {
      return failure(Status::Dropped, "the server closed the connection: " + reason());
    }
  }

  CommandFrameReader reply;
  char buffer[64 * 1024];
  // The reader decides when the frame is whole, so the server need not close the connection to end
  // its reply. An end of input before that point is a failure.
  while (reply.state() == CommandFrameReader::State::Reading) {
    const ssize_t count = ::read(socket, buffer, sizeof(buffer));
    if (count > 0) {
      reply.consume({buffer, static_cast<size_t>(count)});
    } else if (count == 0) {
      return failure(Status::Dropped, "the server closed the connection without a reply");
    } else if (errno == EAGAIN) {
      if (!waitFor(socket, POLLIN, deadline)) return failure(Status::TimedOut, "no reply from the server in time");
    } else if (errno != EINTR) {
      return failure(Status::Dropped, "the connection failed: " + reason());
    }
  }
  if (reply.state() == CommandFrameReader::State::TooLarge) return failure(Status::BadReply, "the reply is too large");
  Result<CommandEvent> event = CommandEvent::fromPropertyList(reply.body());
  if (!event) return failure(Status::BadReply, event.error().message);
  return {Status::Replied, std::move(event).value(), {}};
}

}  // namespace qv
