// The application runs once per user: the first launch serves the command channel, and a later
// launch hands its arguments to that one and ends.
//
// claimSingleInstance listens on `socketPath` with `handler`. When another live server already
// owns the socket, it sends `arguments` to it instead ("openArguments", QuorvaneServerEventHandler.h)
// and answers `forwarded` once the running instance has replied. `failed` carries one line for a
// person: neither could this process serve nor did a running one take the arguments.
// Blocks for at most `forwardTimeout` while forwarding. Main thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/CommandChannelServer.h"
#include "client/CommandHandler.h"
#include "platform/String.h"

namespace qv::app {

struct InstanceClaim {
  enum class Outcome { serving, forwarded, failed };

  Outcome outcome = Outcome::failed;
  std::unique_ptr<CommandChannelServer> server;  // exactly when serving
  std::string message;                           // exactly when failed
};

InstanceClaim claimSingleInstance(const std::filesystem::path& socketPath, CommandHandler& handler,
                                  const std::vector<String>& arguments,
                                  std::chrono::milliseconds forwardTimeout = std::chrono::seconds(10));

}  // namespace qv::app
