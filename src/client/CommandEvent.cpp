/*
 * Translates between a CommandEvent and the binary property list that carries it. In memory the
 * parameters sit in a dictionary under their keywords' text, apart from the two codes. Writing
 * copies that dictionary and adds the codes under their own keys; reading checks the codes, takes
 * them out and keeps the rest as parameters. Both directions share the same two keys, which are
 * part of the wire format, so a change to either breaks peers that use the old one.
 */
#include "client/CommandEvent.h"

#include <optional>

#include "platform/PropertyList.h"

namespace qv {
namespace {

constexpr StringView kEventClassKey = u"eventClass";
constexpr StringView kEventIDKey = u"eventID";

// The inverse of FourCharCode::string() for the codes the wire may carry: four characters, each
// one non-zero byte. Anything else is no code.
std::optional<FourCharCode> codeOf(const Value* text) {
  const String* units = text == nullptr ? nullptr : text->string();
  if (units == nullptr || units->size() != 4) return std::nullopt;
  uint32_t code = 0;
  for (char16_t unit : *units) {
    if (unit == 0 || unit > 0xFF) return std::nullopt;
    // Each unit fits in one byte, so the shifts never overlap and the first character ends up
    // highest: "QV90" gives 0x51563930.
    code = (code << 8) | unit;
  }
  return FourCharCode(code);
}

}  // namespace

FourCharCode CommandEventCode::eventClass() {
  static const FourCharCode code("QV90");
  return code;
}
FourCharCode CommandEventCode::eventID() {
  static const FourCharCode code("Cmd_");
  return code;
}
FourCharCode CommandEventCode::command() {
  static const FourCharCode code("c000");
  return code;
}
FourCharCode CommandEventCode::firstArgument() {
  static const FourCharCode code("p001");
  return code;
}
FourCharCode CommandEventCode::secondArgument() {
  static const FourCharCode code("p002");
  return code;
}

CommandEvent CommandEvent::command() { return {CommandEventCode::eventClass(), CommandEventCode::eventID()}; }

bool CommandEvent::isCommand() const {
  return eventClass_ == CommandEventCode::eventClass() && eventID_ == CommandEventCode::eventID();
}

const Value* CommandEvent::parameter(FourCharCode keyword) const {
  auto found = parameters_.find(keyword.string());
  return found == parameters_.end() ? nullptr : &found->second;
}

String CommandEvent::stringParameter(FourCharCode keyword) const {
  const Value* value = parameter(keyword);
  return value == nullptr ? String() : value->stringOr();
}

void CommandEvent::setParameter(FourCharCode keyword, Value value) {
  parameters_[keyword.string()] = std::move(value);
}

std::string CommandEvent::propertyList() const {
  // Works on a copy, so the codes never show up among the event's own parameters.
  Value::Dictionary entries = parameters_;
  entries[String(kEventClassKey)] = eventClass_.string();
  entries[String(kEventIDKey)] = eventID_.string();
  return platform::writeBinaryPropertyList(Value(std::move(entries)));
}

Result<CommandEvent> CommandEvent::fromPropertyList(std::string_view bytes) {
  platform::PropertyListFormat format = platform::PropertyListFormat::Text;
  Result<Value> read = platform::readPropertyList(bytes, &format);
  if (!read) return Error{"unreadable command event: " + read.error().message};
  // Looked at only after a successful read, when the reader has set it; a well-formed list in
  // another format is refused too.
  if (format != platform::PropertyListFormat::Binary) return Error{"a command event is a binary property list"};
  Value::Dictionary* entries = read->dictionary();
  if (entries == nullptr) return Error{"a command event is a dictionary"};
  std::optional<FourCharCode> eventClass = codeOf(read->find(kEventClassKey));
  std::optional<FourCharCode> eventID = codeOf(read->find(kEventIDKey));
  if (!eventClass || !eventID) return Error{"a command event names its class and ID by four characters"};
  CommandEvent event(*eventClass, *eventID);
  // Both keys are known to be present, since codeOf accepted their values, so erase never receives
  // end(). Left in place, they would count as parameters and the event would no longer equal the
  // one that was written.
  entries->erase(entries->find(kEventClassKey));
  entries->erase(entries->find(kEventIDKey));
  event.parameters_ = std::move(*entries);
  return event;
}

}  // namespace qv
