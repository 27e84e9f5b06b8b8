/*
 * Follows the group data from the library through the publisher into two property list files, the
 * client facade and the notices sent to observers. The tests count notices, read the files back
 * with python3 where it is available, and look at the facade's lists. The publisher keeps a cache
 * of the user groups last written and compares new data with it to decide whether to write. A
 * counter sees only what is posted after its creation, so its place before or after the engine
 * start matters.
 */
#include "client/SharedGroupDataPublisher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "client/ClientBootstrap.h"
#include "client/ClientTestSupport.h"
#include "client/QVClient.h"
#include "client/SharedQuorvaneData2.h"
#include "library/MyLibrary.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

// Counts the notices of one name on the default centre.
class NoticeCounter {
 public:
  // The handler keeps a pointer to this object, so a counter must stay where it was built. The
  // count is declared before the observation and is therefore ready when the handler is
  // registered.
  explicit NoticeCounter(StringView name)
      : observation_(platform::NotificationCenter::defaultCenter().addObserver(
            String(name), [this](const platform::Notification&) { ++count; })) {}
  int count = 0;

 private:
  platform::NotificationCenter::Observation observation_;
};

class SharedGroupDataPublisherTest : public testing::Test {
 protected:
  // Members are built first, so the services exist when the centre is set. Each test then starts
  // with a fresh facade and no groups left from another test.
  SharedGroupDataPublisherTest() {
    services_->distributedCenter = platform::DistributedNotificationCenter::connect("");
    QVClient::setShared(std::make_shared<QVClient>());
  }
  ~SharedGroupDataPublisherTest() override { QVClient::setShared(nullptr); }

  test::ScopedDataHome home_;
  test::ScopedServices services_;
};

TEST_F(SharedGroupDataPublisherTest, LaunchWritesBothFilesAndFillsTheFacadeTwice) {
  // Both counters stand before the engine start, so that the notices of the launch itself are
  // counted.
  NoticeCounter local(GroupsChangedLocalNotification);
  NoticeCounter updates(ClientInfoUpdatedNotification);
  services_.startBuiltinEngine();
  EXPECT_EQ(local.count, 1);
  EXPECT_EQ(updates.count, 2);
  const std::shared_ptr<QVClient> client = QVClient::shared();
  EXPECT_EQ(client->grouplist(3), std::vector<String>{});
  EXPECT_EQ(client->grouplist(1).size(), 14u);  // twelve groups, the library and the user cleaners
  EXPECT_EQ(client->nameFor(u"#REMOVE_EXTRA_SPACES"), u"Remove Extra Spaces");

  const auto user = home_.python(home_.file(UserGroupFileName),
                                 "sorted(d), d['groups'], d['ccleaners']['uuid'], d['ccleaners']['items']");
  if (!user) GTEST_SKIP() << "python3 is not available";
  EXPECT_EQ(*user, "['ccleaners', 'groups'] [] ##Custom []\n");
  EXPECT_EQ(*home_.python(home_.file(BuiltinGroupFileName),
                          "sorted(d), len(d['groups']), d['groups'][0]['uuid'], d['groups'][-1]['uuid'], "
                          "d['library']['uuid'], sorted(d['library']['items'][0])"),
            "['groups', 'library'] 12 ##Standard ##Plist ##Library ['color_tag', 'desc', 'name', 'type', 'value']\n");
}

TEST_F(SharedGroupDataPublisherTest, WritesUserGroupsByNameAndNothingForAChangeThatAltersNothing) {
  auto library = std::make_shared<MyLibrary>(std::nullopt);
  startClientEngine(library);
  // Created after the start, so the launch is left out and the counts below belong to the add
  // alone.
  NoticeCounter local(GroupsChangedLocalNotification);
  NoticeCounter updates(ClientInfoUpdatedNotification);
  library->add({}, {std::make_shared<MyGroup>(u"b", u"G-1"), std::make_shared<MyGroup>(u"B", u"G-2"),
                    std::make_shared<MyGroup>(u"a", u"G-3")});
  // Three groups added in one call make one change, one write and one notice.
  EXPECT_EQ(local.count, 1);
  EXPECT_EQ(updates.count, 1);
  // Capitals sort before small letters: "B" comes before "a", which an order that ignores case
  // would turn round.
  EXPECT_EQ(QVClient::shared()->grouplist(3), (std::vector<String>{u"B", u"a", u"b"}));
  if (const auto names = home_.python(home_.file(UserGroupFileName), "[g['name'] for g in d['groups']]")) {
    EXPECT_EQ(*names, "['B', 'a', 'b']\n");
  }

  // With the file removed, its absence after the next call proves that unchanged data is not
  // written, which a comparison of contents could not show.
  std::filesystem::remove(home_.file(UserGroupFileName));
  library->notifyDelegate();
  EXPECT_EQ(local.count, 1);
  EXPECT_FALSE(std::filesystem::exists(home_.file(UserGroupFileName)));
}

TEST_F(SharedGroupDataPublisherTest, WritesAgainWhatAFailedWriteLost) {
  SharedGroupDataPublisher publisher(platform::DistributedNotificationCenter::connect(""));
  const Group cleaners(u"My Cleaners", u"##Custom", {makeTokenItem(u"U-1", u"Tidy", {})});
  std::filesystem::create_directories(home_.dataFolder().parent_path());
  // A plain file now takes the path of the data folder, so the publisher cannot create its file
  // inside it.
  ASSERT_FALSE(platform::writeFileAtomically(home_.dataFolder(), "a file where the folder belongs"));
  {
    platform::Log::Capture log;
    EXPECT_TRUE(publisher.writeUserGroupFile({}, cleaners));  // changed, though not written
    EXPECT_EQ(log.systemLines().size(), 1u);
  }
  // The cache is not filled by a failed write. The same data therefore still counts as changed on
  // the next call and is written then.
  EXPECT_TRUE(publisher.groupCache().empty());
  std::filesystem::remove(home_.dataFolder());
  EXPECT_TRUE(publisher.writeUserGroupFile({}, cleaners));
  EXPECT_TRUE(std::filesystem::exists(home_.file(UserGroupFileName)));
  EXPECT_EQ(publisher.groupCache(), std::vector<Group>{cleaners});
  // Written and cached by now, so the third identical call reports no change.
  EXPECT_FALSE(publisher.writeUserGroupFile({}, cleaners));
}

TEST_F(SharedGroupDataPublisherTest, TellsOtherProcessesOnceAtLaunch) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address == nullptr) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
  // A second connection to the same bus plays the other process.
  const auto otherProcess = platform::DistributedNotificationCenter::connect(address);
  std::vector<String> heard;
  const auto observation =
      otherProcess->addObserver({}, [&](const platform::Notification& notice) { heard.push_back(notice.name); });
  services_->distributedCenter = platform::DistributedNotificationCenter::connect(address);
  services_.startBuiltinEngine();
  // Everything posted has arrived once the notice posted after it has.
  services_->distributedCenter->post(u"end");
  // The wait ends when "end" arrives or after two seconds, so a lost notice fails the comparison
  // below and does not hang the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while ((heard.empty() || heard.back() != u"end") && std::chrono::steady_clock::now() < deadline) {
    if (!otherProcess->dispatchPending()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The observer was registered without a name, so a second group notice or one of another name
  // would show up here.
  EXPECT_EQ(heard, (std::vector<String>{String(GroupsChangedNotification), u"end"}));
}

}  // namespace
}  // namespace qv
