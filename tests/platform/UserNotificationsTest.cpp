/*
 * Checks a notification centre that keeps what it is given in memory, the desktop centre when no
 * session bus can be reached, and the replacing of the process-wide default.
 */
#include "platform/UserNotifications.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Log.h"

namespace qv::platform {
namespace {

TEST(UserNotifications, InMemoryCentreReplacesByIdentifierAndRemovesOne) {
  InMemoryUserNotificationCenter center;
  center.deliverNotification({u"a", u"first", u"", u"", {}});
  center.deliverNotification({u"b", u"second", u"", u"", {}});
  center.deliverNotification({u"a", u"again", u"", u"", {}});
  auto delivered = center.deliveredNotifications();
  ASSERT_EQ(delivered.size(), 2u);
  // The second "a" takes the place of the first. Had it been added at the end, "second" would
  // stand here.
  EXPECT_EQ(delivered[0].title, u"again");
  center.removeDeliveredNotification(u"a");
  center.removeDeliveredNotification(u"missing");
  delivered = center.deliveredNotifications();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].identifier, u"b");
}

TEST(UserNotifications, WithoutASessionBusTheDesktopCentreLogsOnceAndShowsNothing) {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // The reset comes after the variable is cleared, so that the default centre is made without a
  // bus address.
  UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
  auto center = UserNotificationCenter::defaultUserNotificationCenter();
  Log::Capture capture;
  center->deliverNotification({u"x.1", u"Statistics", u"text", u"OK", {}});
  center->deliverNotification({u"x.2", u"Statistics", u"text", u"OK", {}});
  center->removeDeliveredNotification(u"x.1");
  EXPECT_TRUE(center->deliveredNotifications().empty());
  // Two deliveries and a removal give one line, so a missing bus does not fill the log.
  EXPECT_EQ(capture.systemLines(),
            std::vector<std::string>{"User notifications are off: no session bus or notification server"});
}

TEST(UserNotifications, TheInstalledCentreIsTheDefaultUntilReset) {
  auto fake = std::make_shared<InMemoryUserNotificationCenter>();
  UserNotificationCenter::setDefaultUserNotificationCenter(fake);
  EXPECT_EQ(UserNotificationCenter::defaultUserNotificationCenter(), fake);
  UserNotificationCenter::setDefaultUserNotificationCenter(nullptr);
  // The test still holds fake, so a new centre cannot have the same address by chance.
  EXPECT_NE(UserNotificationCenter::defaultUserNotificationCenter(), fake);
}

}  // namespace
}  // namespace qv::platform
