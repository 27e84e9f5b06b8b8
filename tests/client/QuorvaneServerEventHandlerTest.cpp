/*
 * Feeds command events to the server's handler and checks both the reply and the calls that reach
 * the client. An event carries its command under c000 and its arguments under p001 and p002. The
 * handler answers an event of its own class and ID with one fixed reply, whether or not the
 * command was understood, so a sender cannot tell failure from success by it; script commands may
 * add a result. The recording client shows what was really carried out.
 */
#include "client/QuorvaneServerEventHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace qv {
namespace {

struct RecordingClient : PasteboardCleaningClient {
  void cleanPasteboardWithName(const String& name, const String& cleaner) override { cleans.emplace_back(name, cleaner); }
  std::vector<std::pair<String, String>> cleans;
};

// The expected reply is built from the CommandEventCode constants, while the requests spell their
// keywords out, so the tests tie the two together.
CommandEvent fixedReply() {
  CommandEvent reply = CommandEvent::command();
  reply.setParameter(CommandEventCode::command(), String(u"coreReply"));
  reply.setParameter(CommandEventCode::firstArgument(), String(u"1"));
  return reply;
}

// Takes the list by value so that each value can be moved into the event; an empty list gives an
// event without a command.
CommandEvent request(std::vector<std::pair<const char*, Value>> parameters) {
  CommandEvent event = CommandEvent::command();
  for (auto& [keyword, value] : parameters) event.setParameter(FourCharCode(keyword), std::move(value));
  return event;
}

TEST(QuorvaneServerEventHandler, CleansTheNamedPasteboardWithTheCleaner) {
  RecordingClient client;
  QuorvaneServerEventHandler handler(client);
  std::optional<CommandEvent> reply = handler.replyTo(
      request({{"c000", Value(u"cleanPasteboard")}, {"p001", Value(u"pb1")}, {"p002", Value(u"#UPPERCASE")}}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, fixedReply());
  EXPECT_EQ(client.cleans, (std::vector<std::pair<String, String>>{{u"pb1", u"#UPPERCASE"}}));
}

TEST(QuorvaneServerEventHandler, EveryCommandGetsTheSameReply) {
  using Cleans = std::vector<std::pair<String, String>>;
  // Each row pairs an event with the cleans it must cause. The command word must match exactly, so
  // "CleanPasteboard" does nothing. Once it matches, a missing or non-text argument becomes an
  // empty text and the clean still goes ahead: a p001 of true arrives as the name "".
  const struct {
    const char* what;
    CommandEvent event;
    Cleans cleans;
  } cases[] = {
      {"no command", request({}), {}},
      {"the empty command", request({{"c000", Value(u"")}}), {}},
      {"the reply's own value", request({{"c000", Value(u"coreReply")}, {"p001", Value(u"pb1")}}), {}},
      {"a capital first letter", request({{"c000", Value(u"CleanPasteboard")}, {"p001", Value(u"pb1")}}), {}},
      {"a command that is no string", request({{"c000", Value(int64_t{1})}}), {}},
      {"no cleaner", request({{"c000", Value(u"cleanPasteboard")}, {"p001", Value(u"pb1")}}), {{u"pb1", u""}}},
      {"no arguments at all", request({{"c000", Value(u"cleanPasteboard")}}), {{u"", u""}}},
      {"arguments that are no strings",
       request({{"c000", Value(u"cleanPasteboard")}, {"p001", Value(true)}, {"p002", Value(Data{1, 2})}}),
       {{u"", u""}}},
      {"unknown keywords besides",
       request({{"c000", Value(u"cleanPasteboard")}, {"p001", Value(u"pb")}, {"p002", Value(u"x")}, {"zzzz", Value(u"?")}}),
       {{u"pb", u"x"}}},
  };
  for (const auto& row : cases) {
    // A new client for each row keeps the recorded cleans from adding up.
    RecordingClient client;
    QuorvaneServerEventHandler handler(client);
    std::optional<CommandEvent> reply = handler.replyTo(row.event);
    ASSERT_TRUE(reply) << row.what;
    EXPECT_EQ(*reply, fixedReply()) << row.what;
    EXPECT_EQ(client.cleans, row.cleans) << row.what;
  }
}

TEST(QuorvaneServerEventHandler, HandsASecondLaunchsArgumentsOverAsTexts) {
  RecordingClient client;
  std::vector<std::vector<String>> opened;
  QuorvaneServerEventHandler handler(client, [&](std::vector<String> arguments) { opened.push_back(std::move(arguments)); });
  // The space inside a path and the empty last item must both survive, since the arguments travel
  // as a list and are not joined into one line.
  const std::vector<String> arguments{u"--agentmode", u"/tmp/a b.txt", u""};
  std::optional<CommandEvent> reply = handler.replyTo(openArgumentsRequest(arguments));
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, fixedReply());
  // Items that are not texts are left out; a parameter that is no list gives no arguments.
  handler.replyTo(request({{"c000", Value(u"openArguments")},
                           {"p001", Value(Value::Array{Value(u"x"), Value(true), Value(int64_t{2})})}}));
  handler.replyTo(request({{"c000", Value(u"openArguments")}, {"p001", Value(u"x")}}));
  // The three entries stand for three calls: the full list, the mixed list cut down to its one
  // text, and the non-list, which still calls the function, with nothing in it.
  EXPECT_EQ(opened, (std::vector<std::vector<String>>{arguments, {u"x"}, {}}));
  EXPECT_TRUE(client.cleans.empty());
  // Without a function the arguments are accepted and dropped.
  EXPECT_EQ(QuorvaneServerEventHandler(client).replyTo(openArgumentsRequest(arguments)), fixedReply());
}

TEST(QuorvaneServerEventHandler, ServesOnlyItsOwnEventClassAndID) {
  RecordingClient client;
  QuorvaneServerEventHandler handler(client);
  // Each event has one right code and one wrong code, so a handler that checked just one of them
  // would fail here.
  for (CommandEvent event : {CommandEvent(FourCharCode("aevt"), CommandEventCode::eventID()),
                             CommandEvent(CommandEventCode::eventClass(), FourCharCode("ansr"))}) {
    event.setParameter(CommandEventCode::command(), String(u"cleanPasteboard"));
    // No reply at all, unlike the fixed reply that an unknown command gets within the handler's
    // own class and ID.
    EXPECT_FALSE(handler.replyTo(event));
  }
  EXPECT_TRUE(client.cleans.empty());
}

}  // namespace
TEST(QuorvaneServerEventHandler, RunsAScriptCommandAndRepliesItsResult) {
  RecordingClient client;
  QuorvaneServerEventHandler handler(client);
  std::optional<CommandEvent> reply =
      handler.replyTo(scriptCommandRequest(u"QVCmdNameToToken", Value(u"zzz"), Value::Dictionary{}));
  ASSERT_TRUE(reply);
  CommandEvent expected = fixedReply();
  // The result travels as the second argument, beside the fixed parts of the reply. No token is
  // found for the name "zzz", so the command gives the name itself back.
  expected.setParameter(CommandEventCode::secondArgument(), Value(u"zzz"));
  EXPECT_EQ(*reply, expected);

  // An unknown class, a request that is no dictionary, and a command without a result: the fixed
  // reply alone.
  for (const CommandEvent& event :
       {scriptCommandRequest(u"QVCmdNope", Value(u"x"), std::nullopt),
        request({{"c000", Value(u"scriptCommand")}, {"p001", Value(u"QVCmdNameToToken")}, {"p002", Value(u"x")}}),
        scriptCommandRequest(u"QVCmdCleanClipboard", Value(), Value::Dictionary{{u"cleanerName", Value(int64_t{3})}})}) {
    EXPECT_EQ(handler.replyTo(event), fixedReply());
  }
}

}  // namespace qv
