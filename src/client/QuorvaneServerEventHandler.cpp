/*
 * Writes and answers the command events that pass between processes. An event holds the command's
 * word and up to two arguments; the request builders and the readers share this layout and the
 * dictionary keys, so they must change together. replyTo makes the reply, and
 * handleCommandEventWithEvent runs the command and then fills the reply in, so a synchronous clean
 * is finished before the answer exists.
 */
#include "client/QuorvaneServerEventHandler.h"

#include "client/QVScriptCommand.h"

namespace qv {

namespace {

constexpr StringView DirectParameterKey = u"directParameter";
constexpr StringView EvaluatedArgumentsKey = u"evaluatedArguments";

// Unpacks the class name and the request dictionary and runs the command. A request without a
// dictionary and an unknown class both give None, which the reply shows by having no second
// argument.
Value performScriptCommand(const CommandEvent& event) {
  const Value* request = event.parameter(CommandEventCode::secondArgument());
  const Value::Dictionary* fields = request ? request->dictionary() : nullptr;
  if (!fields) return {};
  const Value* direct = request->find(DirectParameterKey);
  const Value* arguments = request->find(EvaluatedArgumentsKey);
  std::optional<Value::Dictionary> evaluated;
  // Arguments that are not a dictionary count as none given, so QVCmdCleanText, for example,
  // answers the empty string.
  if (arguments && arguments->dictionary()) evaluated = *arguments->dictionary();
  const std::unique_ptr<QVScriptCommand> command =
      makeScriptCommand(event.stringParameter(CommandEventCode::firstArgument()), direct ? *direct : Value(),
                        std::move(evaluated));
  return command ? command->performDefaultImplementation() : Value();
}

// The texts of the list "p001"; items of other types are left out.
std::vector<String> openedArguments(const CommandEvent& event) {
  std::vector<String> arguments;
  const Value* list = event.parameter(CommandEventCode::firstArgument());
  if (!list || !list->array()) return arguments;
  for (const Value& item : *list->array()) {
    if (const String* text = item.string()) arguments.push_back(*text);
  }
  return arguments;
}

}  // namespace

CommandEvent openArgumentsRequest(const std::vector<String>& arguments) {
  Value::Array list(arguments.begin(), arguments.end());
  CommandEvent event = CommandEvent::command();
  event.setParameter(CommandEventCode::command(), String(u"openArguments"));
  event.setParameter(CommandEventCode::firstArgument(), Value(std::move(list)));
  return event;
}

CommandEvent scriptCommandRequest(StringView className, const Value& directParameter,
                                  const std::optional<Value::Dictionary>& evaluatedArguments) {
  // An absent parameter is left out: the plist forms have no None and would send an empty string.
  Value::Dictionary request;
  if (!directParameter.isNone()) request.emplace(String(DirectParameterKey), directParameter);
  // An empty dictionary is still sent, because it differs from none: QVCmdPickCleaner shows the
  // palette for the first and answers "#CANCEL" for the second.
  if (evaluatedArguments) request.emplace(String(EvaluatedArgumentsKey), Value(*evaluatedArguments));
  CommandEvent event = CommandEvent::command();
  event.setParameter(CommandEventCode::command(), String(u"scriptCommand"));
  event.setParameter(CommandEventCode::firstArgument(), String(className));
  event.setParameter(CommandEventCode::secondArgument(), Value(std::move(request)));
  return event;
}

// The words must match exactly, including letter case, and equal those the request builders write.
ServerCommand serverCommand(StringView text) {
  if (text == u"coreReply") return ServerCommand::coreReply;
  if (text == u"cleanPasteboard") return ServerCommand::cleanPasteboard;
  if (text == u"scriptCommand") return ServerCommand::scriptCommand;
  if (text == u"openArguments") return ServerCommand::openArguments;
  return ServerCommand::none;
}

void QuorvaneServerEventHandler::handleCommandEventWithEvent(const CommandEvent& event, CommandEvent& reply) {
  Value result;
  switch (serverCommand(event.stringParameter(CommandEventCode::command()))) {
    case ServerCommand::cleanPasteboard:
      client_.cleanPasteboardWithName(event.stringParameter(CommandEventCode::firstArgument()),
                                      event.stringParameter(CommandEventCode::secondArgument()));
      break;
    case ServerCommand::scriptCommand:
      // Script commands work through QVClient::shared(), whereas the pasteboard command above uses
      // client_.
      result = performScriptCommand(event);
      break;
    case ServerCommand::openArguments:
      // Without a callback the list is dropped, yet the sender still gets its reply.
      if (openArguments_) openArguments_(openedArguments(event));
      break;
    case ServerCommand::none:
    case ServerCommand::coreReply:
      break;
  }
  // The same "1" goes back for unknown commands too, so it shows that the event was handled, not
  // that anything was done.
  reply.setParameter(CommandEventCode::command(), String(u"coreReply"));
  reply.setParameter(CommandEventCode::firstArgument(), String(u"1"));
  // Only None is left out; an empty text is a result and is sent.
  if (!result.isNone()) reply.setParameter(CommandEventCode::secondArgument(), std::move(result));
}

std::optional<CommandEvent> QuorvaneServerEventHandler::replyTo(const CommandEvent& request) {
  // An event that is no command gets no reply at all, in contrast to a command with an unknown
  // word.
  if (!request.isCommand()) return std::nullopt;
  CommandEvent reply = CommandEvent::command();
  handleCommandEventWithEvent(request, reply);
  return reply;
}

}  // namespace qv
