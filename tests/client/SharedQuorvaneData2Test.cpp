/*
 * Checks the reading side of the shared group files against the publisher that writes them. The
 * fixture publishes sample data into a temporary data home, load builds the two halves from the
 * built-in and the user file, and a client takes its tables from the result. Loading is all or
 * nothing: if either file fails, load gives no value and the client keeps the tables it had.
 */
#include "client/SharedQuorvaneData2.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/ClientTestSupport.h"
#include "client/QVClient.h"
#include "client/SharedGroupDataPublisher.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv {
namespace {

// The publisher takes shared pointers, so each group is copied into one of its own and the sample
// stays untouched.
std::vector<GroupPtr> pointers(const std::vector<Group>& groups) {
  std::vector<GroupPtr> result;
  for (const Group& group : groups) result.push_back(std::make_shared<Group>(group));
  return result;
}

class SharedQuorvaneData2Test : public testing::Test {
 protected:
  // Writes `data` as the engine's publisher does.
  void publish(const SharedQuorvaneData2& data) {
    // A new publisher has nothing cached, so the user file is written on each call, even with data
    // equal to the last; the test of damaged files relies on this.
    SharedGroupDataPublisher publisher(platform::DistributedNotificationCenter::connect(""));
    publisher.writeBuiltinGroupFile(pointers(data.builtin.groups), data.builtin.library);
    EXPECT_TRUE(publisher.writeUserGroupFile(pointers(data.user.groups), data.user.ccleaners));
  }

  test::ScopedDataHome home_;
};

TEST_F(SharedQuorvaneData2Test, ReadsBackWhatThePublisherWrote) {
  const SharedQuorvaneData2 written = test::sampleSharedData();
  publish(written);
  const std::optional<SharedQuorvaneData2> read = SharedQuorvaneData2::load();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->builtin.groups, written.builtin.groups);
  EXPECT_EQ(read->builtin.library, written.builtin.library);
  EXPECT_EQ(read->user.groups, written.user.groups);
  EXPECT_EQ(read->user.ccleaners, written.user.ccleaners);

  // Data that was never loaded holds placeholder groups, not groups with blank names.
  const SharedQuorvaneData2 empty;
  EXPECT_EQ(empty.builtin.library, Group(u"EMPTY", u"#EMPTY"));
  EXPECT_EQ(empty.user.ccleaners, Group(u"EMPTY", u"#EMPTY"));
}

TEST_F(SharedQuorvaneData2Test, ReadsNothingAndSaysWhyWhenEitherFileFails) {
  publish(test::sampleSharedData());
  const std::string user = *platform::readFile(home_.file(UserGroupFileName));
  Value withoutCleaners = *platform::readPropertyList(user);
  // The rest of the file stays valid, so only the missing key can make the read fail.
  withoutCleaners.dictionary()->erase(u"ccleaners");
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"no built-in file", [&] { std::filesystem::remove(home_.file(BuiltinGroupFileName)); }},
      {"a user file without \"ccleaners\"",
       [&] {
         ASSERT_FALSE(platform::writeFileAtomically(home_.file(UserGroupFileName),
                                                    platform::writeBinaryPropertyList(withoutCleaners)));
       }},
      {"a user file that is no property list",
       [&] { ASSERT_FALSE(platform::writeFileAtomically(home_.file(UserGroupFileName), "not a plist")); }},
  };
  for (const auto& [what, damage] : cases) {
    // Puts back what the row before has damaged.
    publish(test::sampleSharedData());
    QVClient client;
    // The first load must succeed, or there would be no tables whose survival could be checked.
    client.loadSharedData();
    ASSERT_EQ(client.nameFor(u"U-1"), u"Tidy") << what;
    damage();
    int updates = 0;
    // Registered after the good load, so that its update is not counted.
    const auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        String(ClientInfoUpdatedNotification), [&](const platform::Notification&) { ++updates; });
    platform::Log::Capture log;
    EXPECT_FALSE(SharedQuorvaneData2::load()) << what;
    client.loadSharedData();
    EXPECT_EQ(log.outLines().size(), 2u) << what;  // one line for each read
    EXPECT_EQ(updates, 0) << what;
    EXPECT_EQ(client.nameFor(u"U-1"), u"Tidy") << what;  // the tables stay
  }
}

}  // namespace
}  // namespace qv
