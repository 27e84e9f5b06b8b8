#include "client/QuorvaneServerEventHandler.h"

namespace qv {

ServerCommand serverCommand(StringView text) {
  if (text == u"coreReply") return ServerCommand::coreReply;
  if (text == u"cleanPasteboard") return ServerCommand::cleanPasteboard;
  return ServerCommand::none;
}

void QuorvaneServerEventHandler::handleCommandEventWithEvent(const CommandEvent& event, CommandEvent& reply) {
  switch (serverCommand(event.stringParameter(CommandEventCode::command()))) {
    case ServerCommand::cleanPasteboard:
      client_.cleanPasteboardWithName(event.stringParameter(CommandEventCode::firstArgument()),
                                      event.stringParameter(CommandEventCode::secondArgument()));
      break;
    case ServerCommand::none:
    case ServerCommand::coreReply:
      break;
  }
  reply.setParameter(CommandEventCode::command(), String(u"coreReply"));
  reply.setParameter(CommandEventCode::firstArgument(), String(u"1"));
}

std::optional<CommandEvent> QuorvaneServerEventHandler::replyTo(const CommandEvent& request) {
  if (!request.isCommand()) return std::nullopt;
  CommandEvent reply = CommandEvent::command();
  handleCommandEventWithEvent(request, reply);
  return reply;
}

}  // namespace qv
