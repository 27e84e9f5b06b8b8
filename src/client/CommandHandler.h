// CommandHandler answers the requests that reach the command channel's server.
#pragma once

#include <optional>

#include "client/CommandEvent.h"

namespace qv {

class CommandHandler {
 public:
  virtual ~CommandHandler() = default;
  // Runs one request and answers its reply; none when the request is no event this handler
  // serves, and the peer then gets no reply. Called on the thread that hosts the server, one
  // request at a time; the server waits for it, so the reply follows the work.
  virtual std::optional<CommandEvent> replyTo(const CommandEvent& request) = 0;
};

}  // namespace qv
