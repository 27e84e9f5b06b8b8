/*
 * Serves requests on a local socket without blocking on its peers, driven by an outside loop that
 * polls the descriptors, observes the next deadline and calls processReadyEvents. listen takes the
 * lock and sets up the socket before a server object exists. Each accepted connection then carries
 * one request: its frame is read, the handler answers, the reply is written and the connection is
 * dropped. Progress is kept in the Connection, so a read or write that would block resumes on a
 * later call. Connections share one budget for the request bodies being read.
 */
#include "client/CommandChannelServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "client/CommandFrame.h"
#include "platform/Log.h"
#include "platform/PrivateFolder.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

Error systemError(const std::string& what, const std::filesystem::path& path) {
  return Error{what + " " + path.native() + ": " + std::strerror(errno)};
}

// Called while holding the server lock: a socket still at the path was left by a dead server.
Result<void> removeStaleSocket(const std::filesystem::path& path) {
  // lstat looks at the path itself, so a symbolic link counts as something in the way even if it
  // leads to a socket. A path with nothing there is a success.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? Result<void>() : Result<void>(systemError("cannot inspect", path));
  }
  if (!S_ISSOCK(info.st_mode)) return Error{"something other than a socket is in the way: " + path.native()};
  if (::unlink(path.c_str()) != 0) return systemError("cannot remove the stale socket", path);
  return {};
}

}  // namespace

// One peer's exchange, in two phases told apart by `reply`: empty while the request is read,
// filled once the handler has answered.
struct CommandChannelServer::Connection {
  Connection(SocketFd peer, Clock::time_point until, Clock::time_point quietUntil)
      : socket(std::move(peer)), deadline(until), idleDeadline(quietUntil) {}

  bool replying() const { return !reply.empty(); }
  // When the connection times out: a request also ends once its peer has been quiet too long.
  Clock::time_point dueBy() const { return replying() ? deadline : std::min(deadline, idleDeadline); }

  SocketFd socket;
  // Fixed while the request is read, whereas the idle deadline moves with each read. With limits
  // of 10 s and 2 s, say, a peer sending one byte a second is never idle but is still dropped at
  // 10 s.
  Clock::time_point deadline;
  Clock::time_point idleDeadline;
  bool finished = false;
  // Zero means not counted yet, or released again once the request is whole.
  size_t heldBody = 0;  // the declared size of the request being read, once counted
  CommandFrameReader request;
  std::string reply;  // the whole reply frame, once the request has run
  size_t written = 0;
};

Result<std::unique_ptr<CommandChannelServer>> CommandChannelServer::listen(const std::filesystem::path& socketPath,
                                                                           CommandHandler& handler, Options options) {
  Result<sockaddr_un> address = socketAddress(socketPath);
  if (!address) return address.error();
  if (Result<void> folder = platform::makePrivateFolder(socketPath.parent_path()); !folder) return folder.error();

  // The lock must be held before the socket at the path is touched: without it, a live server's
  // socket could be taken for a stale one and removed.
  std::error_code lockError;
  std::optional<platform::FileLock> lock =
      platform::FileLock::acquire(socketPath, platform::FileLock::Wait::never, lockError);
  if (!lock) {
    if (lockError == std::errc::resource_unavailable_try_again) {
      return Error{"another server is serving " + socketPath.native()};
    }
    return Error{"cannot lock " + socketPath.native() + ": " + lockError.message()};
  }
  if (Result<void> removed = removeStaleSocket(socketPath); !removed) return removed.error();

  SocketFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listener.valid()) return systemError("cannot make a socket for", socketPath);
  if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address.value()), sizeof(sockaddr_un)) != 0) {
    return systemError("cannot bind", socketPath);
  }
  struct stat info {};
  // The mode is narrowed before listen, so no peer can connect while the wider permissions from
  // bind are in place. The inode read here lets the destructor recognise this socket.
  if (::chmod(socketPath.c_str(), 0600) != 0 || ::lstat(socketPath.c_str(), &info) != 0 ||
      ::listen(listener.get(), SOMAXCONN) != 0) {
    // The error text is built before the unlink, which could overwrite errno.
    Error failed = systemError("cannot set up", socketPath);
    ::unlink(socketPath.c_str());
    return failed;
  }
  return std::unique_ptr<CommandChannelServer>(new CommandChannelServer(
      socketPath, handler, options, std::move(*lock), std::move(listener), info.st_ino));
}

CommandChannelServer::CommandChannelServer(std::filesystem::path socketPath, CommandHandler& handler, Options options,
                                           platform::FileLock lock, SocketFd listener, ino_t socketInode)
    : socketPath_(std::move(socketPath)),
      handler_(handler),
      options_(options),
      lock_(std::move(lock)),
      listener_(std::move(listener)),
      socketInode_(socketInode),
      uid_(::geteuid()) {}

// The path is removed only if it still holds the socket this server bound. The lock is a member
// and is released after this body, so no successor using the lock can bind in between.
CommandChannelServer::~CommandChannelServer() {
  struct stat info {};
  if (::lstat(socketPath_.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_ino == socketInode_) {
    ::unlink(socketPath_.c_str());
  }
}

std::vector<pollfd> CommandChannelServer::pollDescriptors() const {
  std::vector<pollfd> descriptors;
  descriptors.reserve(1 + connections_.size());
  // The listener comes first and connection i sits at i + 1; processReadyEvents relies on this
  // order.
  descriptors.push_back({listener_.get(), POLLIN, 0});
  for (const auto& connection : connections_) {
    descriptors.push_back({connection->socket.get(), static_cast<short>(connection->replying() ? POLLOUT : POLLIN), 0});
  }
  return descriptors;
}

std::optional<Clock::time_point> CommandChannelServer::nextDeadline() const {
  std::optional<Clock::time_point> earliest;
  for (const auto& connection : connections_) {
    if (!earliest || connection->dueBy() < *earliest) earliest = connection->dueBy();
  }
  return earliest;
}

void CommandChannelServer::processReadyEvents() {
  // A handler that runs the event loop could lead back here; the nested call returns at once, so
  // the connection list does not change under the loop below.
  if (processing_) return;
  processing_ = true;
  // Polls again without waiting, so the caller need not pass on its own results.
  std::vector<pollfd> ready = pollDescriptors();
  if (::poll(ready.data(), ready.size(), 0) < 0) {
    for (pollfd& descriptor : ready) descriptor.revents = 0;  // interrupted: only the deadlines are due
  }
  // Finished connections are only marked here, because erasing one would shift the rest away from
  // their entries in `ready`.
  for (size_t index = 0; index < connections_.size(); ++index) {
    Connection& connection = *connections_[index];
    const bool alive = ready[index + 1].revents == 0 || serve(connection);
    connection.finished = !alive || Clock::now() >= connection.dueBy();
  }
  std::erase_if(connections_, [](const std::unique_ptr<Connection>& connection) { return connection->finished; });
  // Accepting comes after the erase, so that places just freed count towards the connection limit
  // and new peers do not upset the indexes.
  if (ready[0].revents != 0) acceptWaitingPeers();
  processing_ = false;
}

void CommandChannelServer::acceptWaitingPeers() {
  for (;;) {
    SocketFd peer(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!peer.valid()) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none left, or no descriptor to spare: the rest wait in the backlog
    }
    const std::optional<uid_t> uid = peerUid(peer.get());
    // An unknown user id is an empty optional, which differs from `uid_` and is refused too.
    if (uid != uid_ || connections_.size() >= options_.maxConnections) continue;  // closed, unread
    const Clock::time_point now = Clock::now();
    connections_.push_back(
        std::make_unique<Connection>(std::move(peer), now + options_.requestTimeout, now + options_.idleTimeout));
    // The request is often there already; serving it now saves a round through the event loop.
    if (!serve(*connections_.back())) connections_.pop_back();
  }
}

// True keeps the connection, false drops it, whether after a failure or a completed reply. A
// request that becomes whole is answered in the same call, without waiting for another poll.
bool CommandChannelServer::serve(Connection& connection) {
  if (!connection.replying() && !readRequest(connection)) return false;
  return !connection.replying() || writeReply(connection);
}

bool CommandChannelServer::readRequest(Connection& connection) {
  char buffer[64 * 1024];
  while (connection.request.state() == CommandFrameReader::State::Reading) {
    const ssize_t count = ::read(connection.socket.get(), buffer, sizeof(buffer));
    if (count < 0) {
      if (errno == EINTR) continue;
      // Nothing more to read for now: the connection stays and the partial request waits in its
      // reader.
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    if (count == 0) return false;  // the peer stopped before its request was whole
    connection.idleDeadline = Clock::now() + options_.idleTimeout;
    connection.request.consume({buffer, static_cast<size_t>(count)});
    // Checked after each read, as the declared size becomes known only once enough of the frame
    // has arrived.
    if (!holdBody(connection)) return false;
  }
  if (connection.request.state() == CommandFrameReader::State::TooLarge) return false;
  // The body is whole, so its share of the budget is given back before the handler runs.
  connection.heldBody = 0;

  Result<CommandEvent> request = CommandEvent::fromPropertyList(connection.request.body());
  if (!request) return false;
  connection.request = CommandFrameReader();  // the request's bytes are not needed any more
  std::optional<CommandEvent> reply = handler_.replyTo(*request);
  if (!reply) return false;
  std::string body = reply->propertyList();
  if (body.size() > MaxCommandFrameSize) return false;
  connection.reply = commandFrame(body);
  // Writing gets a full period of its own. Otherwise a handler slower than the request timeout
  // would have its connection dropped before the peer could take the reply.
  connection.deadline = Clock::now() + options_.requestTimeout;
  return true;
}

bool CommandChannelServer::holdBody(Connection& connection) {
  const std::optional<size_t> declared = connection.request.declaredSize();
  // A request is counted once, when its size is first known. An oversized one passes here and is
  // turned away by readRequest.
  if (connection.heldBody != 0 || !declared || connection.request.state() == CommandFrameReader::State::TooLarge) {
    return true;
  }
  size_t held = 0;
  for (const auto& other : connections_) {
    if (!other->finished) held += other->heldBody;
  }
  // The size is compared with what is left, which avoids overflow in a sum; the min keeps the
  // subtraction from going below zero. With a budget of 100 and 70 held, 30 is left: a request of
  // 30 is accepted and one of 31 refused.
  if (*declared > options_.bodyBudget - std::min(held, options_.bodyBudget)) {
    platform::Log::system("The command channel refused a request of " + std::to_string(*declared) +
                          " bytes: the requests being read already hold " + std::to_string(held) + " of " +
                          std::to_string(options_.bodyBudget) + " bytes.");
    return false;
  }
  connection.heldBody = *declared;
  return true;
}

bool CommandChannelServer::writeReply(Connection& connection) {
  while (connection.written < connection.reply.size()) {
    const ssize_t count = ::send(connection.socket.get(), connection.reply.data() + connection.written,
                                 connection.reply.size() - connection.written, MSG_NOSIGNAL);
    if (count < 0) {
      if (errno == EINTR) continue;
      // A full socket buffer keeps the connection, and `written` tells the next call where to go
      // on; other errors drop it.
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    connection.written += static_cast<size_t>(count);
  }
  return false;  // the whole reply is out: the connection is done
}

}  // namespace qv
