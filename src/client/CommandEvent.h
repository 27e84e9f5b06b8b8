// CommandEvent is one message of the command channel, a request or its reply: an event class and
// an event ID (four-character codes) and parameters under four-character keywords.
//
// The channel's own codes are process-wide constants, each made once on first use from its
// four-letter text: the event class "QV90", the event ID "Cmd_" and the keywords "c000" (the
// command), "p001" and "p002" (its two arguments).
//
// On the wire a message is a binary property list holding one dictionary:
//   {"eventClass": "QV90", "eventID": "Cmd_", "c000": ..., "p001": ..., ...}
// the codes written as their four-character text, each parameter under its keyword's text.
//
// What callers may rely on:
//  - fromPropertyList never throws or crashes on outside bytes; it accepts exactly a binary
//    property list whose top object is a dictionary with the two codes as four-character strings,
//    and gives an error for anything else. Entries under other keys are kept as parameters and
//    never looked at unless asked for by keyword.
//  - propertyList() then fromPropertyList() gives an equal event.
// Cost: linear in the size of the message. A CommandEvent is a plain value; not thread-safe for
// concurrent mutation.
#pragma once

#include <string>
#include <string_view>

#include "helpers/FourCharCode.h"
#include "platform/Result.h"
#include "platform/Value.h"

namespace qv {

struct CommandEventCode {
  static FourCharCode eventClass();      // "QV90"
  static FourCharCode eventID();         // "Cmd_"
  static FourCharCode command();         // "c000"
  static FourCharCode firstArgument();   // "p001"
  static FourCharCode secondArgument();  // "p002"
};

class CommandEvent {
 public:
  CommandEvent(FourCharCode eventClass, FourCharCode eventID) : eventClass_(eventClass), eventID_(eventID) {}
  // An event of the channel's own class "QV90" and ID "Cmd_", without parameters.
  static CommandEvent command();

  FourCharCode eventClass() const { return eventClass_; }
  FourCharCode eventID() const { return eventID_; }
  bool isCommand() const;

  // nullptr when the event has no such parameter.
  const Value* parameter(FourCharCode keyword) const;
  // The parameter's string; the empty string when it is missing or not a string.
  String stringParameter(FourCharCode keyword) const;
  void setParameter(FourCharCode keyword, Value value);
  const Value::Dictionary& parameters() const { return parameters_; }

  std::string propertyList() const;
  static Result<CommandEvent> fromPropertyList(std::string_view bytes);

  friend bool operator==(const CommandEvent&, const CommandEvent&) = default;

 private:
  FourCharCode eventClass_;
  FourCharCode eventID_;
  Value::Dictionary parameters_;  // by the keyword's text
};

}  // namespace qv
