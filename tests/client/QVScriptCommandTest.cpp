/*
 * Runs script commands by class name against a shared client filled with the sample data, and
 * compares the whole result value. The commands take no client argument, so the fixture must
 * install one with setShared before a command is performed.
 */
#include "client/QVScriptCommand.h"

#include <gtest/gtest.h>

#include "client/ClientTestSupport.h"
#include "client/QVClient.h"

namespace qv {
namespace {

using Dictionary = Value::Dictionary;

Value strings(std::vector<String> texts) {
  Value::Array list(texts.begin(), texts.end());
  return Value(std::move(list));
}

class QVScriptCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    auto client = std::make_shared<QVClient>();
    client->update(test::sampleSharedData());
    QVClient::setShared(client);
  }
  static Value perform(StringView className, std::optional<Dictionary> arguments) {
    // The direct parameter stays empty here; these commands read what they need from the named
    // arguments.
    return makeScriptCommand(className, Value(), std::move(arguments))->performDefaultImplementation();
  }
};

TEST_F(QVScriptCommandTest, GroupNamesTakeTheLimitInAnyLetterCase) {
  // "USER" and "user" both select the user's groups. An unknown word such as "users" is no error:
  // it lists all five groups, just as a missing argument does.
  const std::pair<std::optional<Dictionary>, Value> cases[] = {
      {std::nullopt, strings({u"Standard", u"Email", u"Library", u"My Cleaners", u"Mine"})},
      {Dictionary{{u"limitValue", u"USER"}}, strings({u"Mine"})},
      {Dictionary{{u"limitValue", u"user"}}, strings({u"Mine"})},
      {Dictionary{{u"limitValue", u"Built-In"}}, strings({u"Standard", u"Email", u"My Cleaners"})},
      {Dictionary{{u"limitValue", u"users"}}, strings({u"Standard", u"Email", u"Library", u"My Cleaners", u"Mine"})},
  };
  for (const auto& [arguments, names] : cases) EXPECT_EQ(perform(u"QVCmdGroupNames", arguments), names);
}

TEST_F(QVScriptCommandTest, GroupItemsAnswerNamesOrWithAsTokenTokens) {
  EXPECT_EQ(perform(u"QVCmdGroupItems", Dictionary{{u"groupName", u"Mine"}}), strings({u"Tidy"}));
  EXPECT_EQ(perform(u"QVCmdGroupItems", Dictionary{{u"groupName", u"Mine"}, {u"asToken", true}}), strings({u"U-1"}));
  // An unknown group answers an empty list, not an empty value.
  EXPECT_EQ(perform(u"QVCmdGroupItems", Dictionary{{u"groupName", u"Nope"}}), strings({}));
}

}  // namespace
}  // namespace qv
