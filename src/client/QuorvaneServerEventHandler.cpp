#include "client/QuorvaneServerEventHandler.h"

#include "client/QVScriptCommand.h"

namespace qv {

namespace {

constexpr StringView DirectParameterKey = u"directParameter";
constexpr StringView EvaluatedArgumentsKey = u"evaluatedArguments";

Value performScriptCommand(const CommandEvent& event) {
  const Value* request = event.parameter(CommandEventCode::secondArgument());
  const Value::Dictionary* fields = request ? request->dictionary() : nullptr;
  if (!fields) return {};
  const Value* direct = request->find(DirectParameterKey);
  const Value* arguments = request->find(EvaluatedArgumentsKey);
  std::optional<Value::Dictionary> evaluated;
  if (arguments && arguments->dictionary()) evaluated = *arguments->dictionary();
  const std::unique_ptr<QVScriptCommand> command =
      makeScriptCommand(event.stringParameter(CommandEventCode::firstArgument()), direct ? *direct : Value(),
                        std::move(evaluated));
  return command ? command->performDefaultImplementation() : Value();
}

}  // namespace

CommandEvent scriptCommandRequest(StringView className, const Value& directParameter,
                                  const std::optional<Value::Dictionary>& evaluatedArguments) {
  Value::Dictionary request{{String(DirectParameterKey), directParameter}};
  if (evaluatedArguments) request.emplace(String(EvaluatedArgumentsKey), Value(*evaluatedArguments));
  CommandEvent event = CommandEvent::command();
  event.setParameter(CommandEventCode::command(), String(u"scriptCommand"));
  event.setParameter(CommandEventCode::firstArgument(), String(className));
  event.setParameter(CommandEventCode::secondArgument(), Value(std::move(request)));
  return event;
}

ServerCommand serverCommand(StringView text) {
  if (text == u"coreReply") return ServerCommand::coreReply;
  if (text == u"cleanPasteboard") return ServerCommand::cleanPasteboard;
  if (text == u"scriptCommand") return ServerCommand::scriptCommand;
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
      result = performScriptCommand(event);
      break;
    case ServerCommand::none:
    case ServerCommand::coreReply:
      break;
  }
  reply.setParameter(CommandEventCode::command(), String(u"coreReply"));
  reply.setParameter(CommandEventCode::firstArgument(), String(u"1"));
  if (!result.isNone()) reply.setParameter(CommandEventCode::secondArgument(), std::move(result));
}

std::optional<CommandEvent> QuorvaneServerEventHandler::replyTo(const CommandEvent& request) {
  if (!request.isCommand()) return std::nullopt;
  CommandEvent reply = CommandEvent::command();
  handleCommandEventWithEvent(request, reply);
  return reply;
}

}  // namespace qv
