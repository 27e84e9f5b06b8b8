// CommandChannelHost runs a CommandChannelServer on a thread of its own, in a poll loop: the host
// for programs without an event loop of their own, and for tests.
//
// The handler is called on the host's thread. While the host runs, nothing else may use the
// server. stop() (and the destructor) end the loop and wait for the thread; a request that is
// running finishes first. REQUIRES: the server outlives the host.
#pragma once

#include <thread>

#include "client/CommandChannelServer.h"
#include "client/CommandSocket.h"

namespace qv {

class CommandChannelHost {
 public:
  explicit CommandChannelHost(CommandChannelServer& server);
  ~CommandChannelHost();
  CommandChannelHost(const CommandChannelHost&) = delete;
  CommandChannelHost& operator=(const CommandChannelHost&) = delete;

  void stop();

 private:
  void run();

  CommandChannelServer& server_;
  SocketFd wake_;  // an eventfd written once to stop the loop
  std::thread thread_;
};

}  // namespace qv
