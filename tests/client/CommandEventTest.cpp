/*
 * Checks CommandEvent and the property list it travels as. An event has a class, an ID and
 * parameters, keyed by four-letter codes; propertyList() writes them into one flat dictionary and
 * fromPropertyList() reads them back or returns an error. Reading is strict about the class and
 * the ID but lenient about other entries. Whether an event is a command is a separate question,
 * asked with isCommand() after reading.
 */
#include "client/CommandEvent.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

using platform::writeBinaryPropertyList;

TEST(CommandEvent, CodesAreTheirLettersPackedMostSignificantFirst) {
  platform::Log::Capture capture;
  // The letters' byte values stand side by side: Q is 51, V is 56, 9 is 39 and 0 is 30, giving
  // 51563930.
  EXPECT_EQ(CommandEventCode::eventClass().value, 0x51563930u);      // "QV90"
  EXPECT_EQ(CommandEventCode::eventID().value, 0x436D645Fu);         // "Cmd_"
  EXPECT_EQ(CommandEventCode::command().value, 0x63303030u);         // "c000"
  EXPECT_EQ(CommandEventCode::firstArgument().value, 0x70303031u);   // "p001"
  EXPECT_EQ(CommandEventCode::secondArgument().value, 0x70303032u);  // "p002"
  // Making the codes must not print a line either.
  EXPECT_TRUE(capture.outLines().empty());
}

TEST(CommandEvent, RoundTripsThroughItsPropertyList) {
  CommandEvent event = CommandEvent::command();
  event.setParameter(CommandEventCode::command(), String(u"cleanPasteboard"));
  // The é is outside ASCII, so the round trip also covers text that does not fit a plain ASCII
  // string.
  event.setParameter(CommandEventCode::firstArgument(), String(u"pb\u00e91"));
  event.setParameter(CommandEventCode::secondArgument(), Value(int64_t{7}));

  Result<CommandEvent> read = CommandEvent::fromPropertyList(event.propertyList());
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(*read, event);
  EXPECT_TRUE(read->isCommand());
  EXPECT_EQ(read->stringParameter(CommandEventCode::firstArgument()), u"pb\u00e91");
  // Not a string, or missing: the empty string.
  EXPECT_EQ(read->stringParameter(CommandEventCode::secondArgument()), u"");
  EXPECT_EQ(read->stringParameter(FourCharCode("zzzz")), u"");
}

TEST(CommandEvent, WireFormNamesTheCodesByTheirText) {
  CommandEvent event = CommandEvent::command();
  event.setParameter(CommandEventCode::command(), String(u"coreReply"));
  Result<Value> wire = platform::readPropertyList(event.propertyList());
  ASSERT_TRUE(wire);
  // The class and the ID sit in the same dictionary as the parameters, told apart by their longer
  // keys.
  EXPECT_EQ(*wire, Value(Value::Dictionary{
                       {u"eventClass", Value(u"QV90")}, {u"eventID", Value(u"Cmd_")}, {u"c000", Value(u"coreReply")}}));
}

TEST(CommandEvent, KeepsEntriesUnderOtherKeysWithoutLookingAtThem) {
  Result<CommandEvent> read = CommandEvent::fromPropertyList(writeBinaryPropertyList(Value(Value::Dictionary{
      {u"eventClass", Value(u"QV90")},
      {u"eventID", Value(u"Cmd_")},
      {u"a longer key", Value(Value::Array{Value(true)})},
      {u"c000", Value(u"coreReply")}})));
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->stringParameter(CommandEventCode::command()), u"coreReply");
  // The longer key and c000 are both kept as parameters; the class and the ID are not counted
  // among them.
  EXPECT_EQ(read->parameters().size(), 2u);
}

TEST(CommandEvent, RefusesWhatIsNoCommandEvent) {
  // Passing an empty Value leaves that key out altogether, which is how the rows for a missing
  // class or ID are made.
  const auto dictionary = [](Value eventClass, Value eventID) {
    Value::Dictionary entries;
    if (!eventClass.isNone()) entries[u"eventClass"] = std::move(eventClass);
    if (!eventID.isNone()) entries[u"eventID"] = std::move(eventID);
    return Value(std::move(entries));
  };
  // The class must be text of exactly four characters, each fitting a nonzero byte. The row with a
  // zero passes its length, 4, because the text would otherwise end at the zero. The last row
  // holds the very number that "QV90" packs to and is still refused, since it is not text.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", "hello, this is not a property list"},
      {"truncated", writeBinaryPropertyList(dictionary(Value(u"QV90"), Value(u"Cmd_"))).substr(0, 20)},
      {"XML", platform::writeXmlPropertyList(dictionary(Value(u"QV90"), Value(u"Cmd_")))},
      {"an array", writeBinaryPropertyList(Value(Value::Array{Value(u"QV90"), Value(u"Cmd_")}))},
      {"no class", writeBinaryPropertyList(dictionary(Value(), Value(u"Cmd_")))},
      {"no ID", writeBinaryPropertyList(dictionary(Value(u"QV90"), Value()))},
      {"class of three", writeBinaryPropertyList(dictionary(Value(u"QV9"), Value(u"Cmd_")))},
      {"class of five", writeBinaryPropertyList(dictionary(Value(u"QV900"), Value(u"Cmd_")))},
      {"class beyond a byte", writeBinaryPropertyList(dictionary(Value(u"QV9\u0100"), Value(u"Cmd_")))},
      {"class with a zero", writeBinaryPropertyList(dictionary(Value(String(u"QV9\0", 4)), Value(u"Cmd_")))},
      {"class as a number", writeBinaryPropertyList(dictionary(Value(int64_t{0x51563930}), Value(u"Cmd_")))},
  };
  for (const auto& row : cases) EXPECT_FALSE(CommandEvent::fromPropertyList(row.bytes)) << row.what;
}

TEST(CommandEvent, AnotherClassAndIDIsAnEventButNoCommand) {
  // "aevt" is a well-formed code, so reading succeeds; just isCommand() tells the difference.
  Result<CommandEvent> read = CommandEvent::fromPropertyList(CommandEvent(FourCharCode("aevt"), FourCharCode("Cmd_")).propertyList());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->eventClass(), FourCharCode("aevt"));
  EXPECT_FALSE(read->isCommand());
}

}  // namespace
}  // namespace qv
