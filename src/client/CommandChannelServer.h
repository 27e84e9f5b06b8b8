// CommandChannelServer serves the command channel on a Unix-domain socket, for the processes of
// the user who runs it, and hands every request to a CommandHandler.
//
// What callers may rely on:
//  - listen() makes the socket's folder (mode 0700; an existing folder must be a real folder of
//    ours and is set to 0700) and the socket (mode 0600). One server per socket path: a lock
//    beside the socket ("command.sock.lock") is held for the server's life, so a socket left by a
//    dead server is replaced, while that of a live one is never taken over (listen() fails).
//    The destructor removes the socket unless another server has replaced it since.
//  - Only peers of our own user id (SO_PEERCRED) are served; any other is closed at once, with
//    nothing read from it and no reply.
//  - A connection carries one request frame (CommandFrame.h) and gets at most one reply frame,
//    then it is closed. A request that declares more than MaxCommandFrameSize, that is cut off,
//    that is not a command event (CommandEvent::fromPropertyList), or that the handler does not
//    serve, is closed without a reply.
//  - No peer holds up another: every socket is non-blocking, and a connection that has not
//    delivered its whole request within `requestTimeout` of being accepted, or has not taken its
//    whole reply within `requestTimeout` of the reply being ready, is closed. One whose request
//    is incomplete and that has sent nothing for `idleTimeout` (shorter) is closed sooner, so
//    idle connections give their places back quickly. At most `maxConnections` are open at once;
//    one more is closed as soon as it is accepted.
//  - The requests being read hold at most `bodyBudget` bytes together, counted at their declared
//    sizes: a request whose declared size does not fit beside the others is closed without a
//    reply, with a line in the system log, while the others go on.
//
// Hosting: any event loop can host the server. It watches pollDescriptors() (the listening socket
// and every open connection, each with the events it waits for) and calls processReadyEvents()
// whenever one of them is ready or nextDeadline() has passed. The set of descriptors changes only
// inside processReadyEvents(). The handler runs inside processReadyEvents(); a call made from
// within the handler (a nested event loop) does nothing. CommandChannelHost is a ready-made host
// on a thread of its own.
//
// Not thread-safe: one thread at a time uses a server.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "client/CommandFrame.h"
#include "client/CommandHandler.h"
#include "client/CommandSocket.h"
#include "platform/FileLock.h"
#include "platform/Result.h"

namespace qv {

class CommandChannelServer {
 public:
  struct Options {
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds idleTimeout{2000};
    size_t maxConnections = 16;
    size_t bodyBudget = 2 * size_t{MaxCommandFrameSize};
  };

  // REQUIRES: `handler` outlives the server.
  static Result<std::unique_ptr<CommandChannelServer>> listen(const std::filesystem::path& socketPath,
                                                              CommandHandler& handler, Options options);
  static Result<std::unique_ptr<CommandChannelServer>> listen(const std::filesystem::path& socketPath,
                                                              CommandHandler& handler) {
    return listen(socketPath, handler, Options());
  }
  ~CommandChannelServer();
  CommandChannelServer(const CommandChannelServer&) = delete;
  CommandChannelServer& operator=(const CommandChannelServer&) = delete;

  const std::filesystem::path& socketPath() const { return socketPath_; }
  int listeningFd() const { return listener_.get(); }
  std::vector<pollfd> pollDescriptors() const;
  // When the earliest open connection times out; none while no connection is open.
  std::optional<std::chrono::steady_clock::time_point> nextDeadline() const;

  // Accepts waiting peers, reads and writes what the sockets allow without waiting, runs every
  // request that is complete, and closes what is done or has timed out.
  void processReadyEvents();

 private:
  struct Connection;

  CommandChannelServer(std::filesystem::path socketPath, CommandHandler& handler, Options options,
                       platform::FileLock lock, SocketFd listener, ino_t socketInode);

  void acceptWaitingPeers();
  // Moves the connection on as far as its socket allows; false when it is finished with.
  bool serve(Connection& connection);
  bool readRequest(Connection& connection);
  // Counts the declared size of the connection's request against the budget; false when it does
  // not fit.
  bool holdBody(Connection& connection);
  bool writeReply(Connection& connection);

  std::filesystem::path socketPath_;
  CommandHandler& handler_;
  Options options_;
  platform::FileLock lock_;
  SocketFd listener_;
  ino_t socketInode_;
  uid_t uid_;
  std::vector<std::unique_ptr<Connection>> connections_;
  bool processing_ = false;
};

}  // namespace qv
