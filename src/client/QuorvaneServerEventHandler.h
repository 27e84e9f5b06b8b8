// QuorvaneServerEventHandler answers the command event ("QV90"/"Cmd_") that other processes of the
// product send through the command channel: it runs the command named by "c000" and always
// replies {"c000": "coreReply", "p001": "1"}, whatever the command and whatever the outcome.
//
// The commands (`ServerCommand`, by the exact, case-sensitive text of "c000"; any other text, or
// none, is `none`):
//  - "" (`none`) and "coreReply" (`coreReply`): nothing.
//  - "cleanPasteboard" (`cleanPasteboard`): cleans the pasteboard named by "p001" with the cleaner
//    "p002" (a token or a name), through the client facade. The reply follows the clean.
// A parameter that is missing or not a string reads as the empty string; no argument is checked
// (an empty or unknown cleaner leaves the text unchanged). Nothing is logged.
//
// Events of another class or ID are not served (no reply). Holds no state of its own; the handler
// runs on the thread that hosts the server.
#pragma once

#include <optional>

#include "client/CommandEvent.h"
#include "client/CommandHandler.h"
#include "platform/String.h"

namespace qv {

enum class ServerCommand { none, coreReply, cleanPasteboard };

// The command whose raw value is exactly `text`; `none` for every other text.
ServerCommand serverCommand(StringView text);

// What the handler needs of the client facade.
class PasteboardCleaningClient {
 public:
  virtual ~PasteboardCleaningClient() = default;
  // Cleans the named pasteboard's contents in place with `cleaner`; returns once it is rewritten.
  virtual void cleanPasteboardWithName(const String& name, const String& cleaner) = 0;
};

class QuorvaneServerEventHandler : public CommandHandler {
 public:
  // REQUIRES: `client` outlives the handler.
  explicit QuorvaneServerEventHandler(PasteboardCleaningClient& client) : client_(client) {}

  // Runs the command of `event`, then sets "c000" and "p001" of `reply`.
  void handleCommandEventWithEvent(const CommandEvent& event, CommandEvent& reply);

  std::optional<CommandEvent> replyTo(const CommandEvent& request) override;

 private:
  PasteboardCleaningClient& client_;
};

}  // namespace qv
