// QuorvaneServerEventHandler answers the command event ("QV90"/"Cmd_") that other processes of the
// product send through the command channel: it runs the command named by "c000" and always
// replies {"c000": "coreReply", "p001": "1"}, whatever the command and whatever the outcome.
//
// The commands (`ServerCommand`, by the exact, case-sensitive text of "c000"; any other text, or
// none, is `none`):
//  - "" (`none`) and "coreReply" (`coreReply`): nothing.
//  - "cleanPasteboard" (`cleanPasteboard`): cleans the pasteboard named by "p001" with the cleaner
//    "p002" (a token or a name), through the client facade. The reply follows the clean.
//  - "scriptCommand" (`scriptCommand`): runs the script command (QVScriptCommand.h) whose class
//    name is "p001", with the direct parameter and the evaluated arguments that "p002" holds (a
//    dictionary, see scriptCommandRequest); the reply carries the command's result, when it has
//    one, as "p002". This is how the command-line tool reaches the clipboard and the pick palette
//    of the running application. An unknown class, or a "p002" that is no dictionary, does nothing.
//  - "openArguments" (`openArguments`): a second launch of the application hands over its
//    arguments, "p001" being the list of their texts (see openArgumentsRequest); the handler gives
//    them to its OpenArguments function, when it has one. Items of the list that are not texts
//    are left out; a "p001" that is no list gives no arguments.
// A parameter that is missing or not of its type reads as the empty string (absent); no argument is checked
// (an empty or unknown cleaner leaves the text unchanged). Nothing is logged.
//
// Events of another class or ID are not served (no reply). Holds no state but its client and its
// OpenArguments function; the handler runs on the thread that hosts the server.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/CommandEvent.h"
#include "client/CommandHandler.h"
#include "client/PasteboardCleaningClient.h"
#include "platform/String.h"
#include "platform/Value.h"

namespace qv {

enum class ServerCommand { none, coreReply, cleanPasteboard, scriptCommand, openArguments };

// The command whose raw value is exactly `text`; `none` for every other text.
ServerCommand serverCommand(StringView text);

// The request that runs the script command `className` in the serving process. A direct parameter
// of None (absent) reaches the command as absent; arguments none: the script gave no arguments.
CommandEvent scriptCommandRequest(StringView className, const Value& directParameter,
                                  const std::optional<Value::Dictionary>& evaluatedArguments);

// The request by which a second launch hands `arguments` to the running application.
CommandEvent openArgumentsRequest(const std::vector<String>& arguments);

class QuorvaneServerEventHandler : public CommandHandler {
 public:
  using OpenArguments = std::function<void(std::vector<String> arguments)>;

  // REQUIRES: `client` outlives the handler.
  explicit QuorvaneServerEventHandler(PasteboardCleaningClient& client, OpenArguments openArguments = {})
      : client_(client), openArguments_(std::move(openArguments)) {}

  // Runs the command of `event`, then sets "c000" and "p001" of `reply`.
  void handleCommandEventWithEvent(const CommandEvent& event, CommandEvent& reply);

  std::optional<CommandEvent> replyTo(const CommandEvent& request) override;

 private:
  PasteboardCleaningClient& client_;
  OpenArguments openArguments_;
};

}  // namespace qv
