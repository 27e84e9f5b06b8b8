// CommandChannelClient sends one request to the command channel's server and waits for its reply,
// blocking: the client of the command-line tool.
//
// What callers may rely on:
//  - send() connects, writes the request and reads the reply, all within the client's timeout;
//    the answer is the reply, or a status saying what went wrong and a line for a person.
//  - NoServer means nothing serves the path (no socket there, or one left by a dead server, or no
//    runtime folder): the tool reports that no application is running.
//  - A server that runs under another user id is not trusted: Dropped, and nothing is sent.
// Thread-safe (each send uses its own connection).
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "client/CommandEvent.h"

namespace qv {

class CommandChannelClient {
 public:
  enum class Status {
    Replied,
    NoServer,
    TooLarge,  // the request does not fit in one frame; nothing was sent
    TimedOut,
    Dropped,   // the server closed the connection without a whole reply
    BadReply,  // the reply is not a command event
  };

  struct Answer {
    Status status = Status::Replied;
    std::optional<CommandEvent> reply;  // exactly when status is Replied
    std::string message;                // what went wrong; empty when Replied
  };

  CommandChannelClient(std::filesystem::path socketPath, std::chrono::milliseconds timeout)
      : socketPath_(std::move(socketPath)), timeout_(timeout) {}

  Answer send(const CommandEvent& request) const;

 private:
  std::filesystem::path socketPath_;
  std::chrono::milliseconds timeout_;
};

}  // namespace qv
