// Runs under dbus-run-session (tests/CMakeLists.txt); without a session bus the tests that need one
// are skipped.
#include "platform/DistributedNotificationCenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Log.h"

namespace qv::platform {
namespace {

// An unset variable becomes an empty string, which the tests take as the sign to skip; building a
// std::string from the null pointer would be undefined.
std::string sessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return address != nullptr ? address : "";
}

// Delivers arrived notices until `done` holds or two seconds have passed.
template <typename Done>
bool dispatchUntil(DistributedNotificationCenter& center, Done done) {
  // The steady clock keeps the limit right even if the system time is changed during the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    // Sleeps only when nothing was dispatched, so a queue of notices is worked off without pauses.
    if (!center.dispatchPending()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asked once more, since the last dispatch may have met the condition just as the time ran out.
  return done();
}

TEST(DistributedNotificationCenter, IsAQuietNoOpWithoutABus) {
  Log::Capture log;
  // Three ways to have no bus: no address, a well-formed address with no socket behind it, and
  // text that is no address.
  for (const std::string address : {"", "unix:path=/nonexistent/qv-bus", "not an address"}) {
    const auto center = DistributedNotificationCenter::connect(address);
    EXPECT_FALSE(center->isConnected()) << address;
    int seen = 0;
    // Observing, posting and dispatching must all be accepted without a connection, and the post
    // must not loop back to the local observer.
    const auto observation = center->addObserver({}, [&](const Notification&) { ++seen; });
    center->post(u"com.quorvane.test");
    center->dispatchPending();
    EXPECT_EQ(seen, 0);
  }
  // The capture began before the first connection attempt, so a message from any of the three
  // rounds would show here.
  EXPECT_TRUE(log.outLines().empty());
  EXPECT_TRUE(log.systemLines().empty());
}

TEST(DistributedNotificationCenter, CarriesNamesToEveryConnectionOnTheBus) {
  if (sessionBus().empty()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
  const auto sender = DistributedNotificationCenter::connect(sessionBus());
  const auto receiver = DistributedNotificationCenter::connect(sessionBus());
  ASSERT_TRUE(sender->isConnected());
  ASSERT_TRUE(receiver->isConnected());
  std::vector<String> heard;
  int second = 0;
  // An empty name observes every notice, and the object is null because only the name crosses the
  // bus.
  const auto all = receiver->addObserver({}, [&](const Notification& notice) {
    EXPECT_EQ(notice.object, nullptr);
    heard.push_back(notice.name);
  });
  const auto named = receiver->addObserver(u"com.quorvane.second", [&](const Notification&) { ++second; });

  sender->post(u"com.quorvane.first");
  sender->post(u"com.quorvane.second");
  sender->post(u"caf\u00e9");
  // Waits for the observer of all names to hear three notices, which must arrive in the order
  // posted.
  EXPECT_TRUE(dispatchUntil(*receiver, [&] { return heard.size() == 3; }));
  EXPECT_EQ(heard, (std::vector<String>{u"com.quorvane.first", u"com.quorvane.second", u"caf\u00e9"}));
  // Needs no wait of its own: the third notice has been heard by now, so the second has already
  // been dispatched.
  EXPECT_EQ(second, 1);
}

TEST(DistributedNotificationCenter, DropsNoticesThatArriveAfterTheObserverWent) {
  if (sessionBus().empty()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
  const auto sender = DistributedNotificationCenter::connect(sessionBus());
  auto receiver = DistributedNotificationCenter::connect(sessionBus());
  int seen = 0;
  auto observation = receiver->addObserver({}, [&](const Notification&) { ++seen; });
  sender->post(u"com.quorvane.gone");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // queued, not yet delivered
  // The center goes while its observation still exists, so the observation is later destroyed
  // after the center it came from.
  receiver.reset();
  // Dispatching on the connection that remains must not reach the observer of the one that is
  // gone.
  sender->dispatchPending();
  EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace qv::platform
