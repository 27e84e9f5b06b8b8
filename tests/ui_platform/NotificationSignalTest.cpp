/*
 * Checks the bridge from notification centres to a Qt signal: which posts it passes on, when they
 * arrive and when it stops. A post to a local centre emits before the call returns, while a
 * distributed one arrives through Qt's event loop and has to be waited for.
 */
#include "ui_platform/NotificationSignal.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstdlib>

namespace qv::ui {
namespace {

TEST(NotificationSignal, EmitsEachMatchingPostBeforePostReturns) {
  platform::NotificationCenter center;
  int sender = 0;
  int other = 0;
  NotificationSignal any(center, u"EncodingsListChanged");
  NotificationSignal fromSender(center, u"EncodingsListChanged", &sender);
  std::vector<String> seen;
  QObject::connect(&any, &NotificationSignal::posted,
                   [&](const platform::Notification& notification) { seen.push_back(notification.name); });
  QSignalSpy fromSenderSpy(&fromSender, &NotificationSignal::posted);
  center.post(u"EncodingsListChanged", &other);
  EXPECT_EQ(seen.size(), 1u);  // delivered inside post
  center.post(u"SomethingElse", &sender);
  center.post(u"EncodingsListChanged", &sender);
  EXPECT_EQ(seen, (std::vector<String>{u"EncodingsListChanged", u"EncodingsListChanged"}));
  // Of the three posts, the first has another sender and the second another name, so only the
  // third fits this filter.
  EXPECT_EQ(fromSenderSpy.count(), 1);
}

TEST(NotificationSignal, StopsObservingWhenDestroyed) {
  platform::NotificationCenter center;
  int calls = 0;
  {
    // The inner scope ends the signal's life before the second post, so the count must stay at 1.
    NotificationSignal signal(center, u"");
    QObject::connect(&signal, &NotificationSignal::posted, [&] { ++calls; });
    center.post(u"any name");
  }
  center.post(u"any name");
  EXPECT_EQ(calls, 1);
}

TEST(NotificationSignal, EmitsADistributedNoticeFromQtsEventLoop) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const auto sender = platform::DistributedNotificationCenter::connect(bus != nullptr ? bus : "");
  // Two separate connections make the notice travel over the session bus.
  const auto receiver = platform::DistributedNotificationCenter::connect(bus != nullptr ? bus : "");
  if (!sender->isConnected() || !receiver->isConnected()) GTEST_SKIP() << "no session bus";
  NotificationSignal signal(*receiver, u"com.quorvane.TerminateAgentNotification");
  QSignalSpy spy(&signal, &NotificationSignal::posted);
  sender->post(u"com.quorvane.TerminateAgentNotification");
  // The wait runs the event loop, for at most five seconds, and returns as soon as the signal
  // fires.
  ASSERT_TRUE(spy.wait(5000));
  EXPECT_EQ(spy.at(0).at(0).value<platform::Notification>().name, u"com.quorvane.TerminateAgentNotification");
}

}  // namespace
}  // namespace qv::ui
