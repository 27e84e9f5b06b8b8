// The dormant news checker's pure parts: intervals, versions, criteria and requirements.
#include "app/DeveloperNewsChecker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "helpers/QVPreferences.h"
#include "platform/Log.h"
#include "support/ScopedServices.h"

namespace qv::app {
namespace {

// Feeds fixed strings to the checker's static functions and compares the results, then runs a
// checker object against settings held in memory. The static tests share no state. The schedule
// tests read the stored time of the next check, which a failure or a processed dictionary sets.
TEST(NewsChecker, ReadsCheckIntervals) {
  const int64_t now = 800000000;
  struct Case {
    const char* interval;
    // The unit's case does not matter: "3h" is 3 * 3600 = 10800 and "15M" is 15 minutes, 900. An
    // unknown unit, a zero count or an empty string falls back to two days, 172800.
    int64_t seconds;
  } cases[] = {{"3h", 10800}, {"15M", 900}, {"1W", 604800}, {"2D", 172800}, {"x", 172800}, {"0D", 172800},
               {"5Q", 172800}, {"", 172800}};
  for (const Case& c : cases)
    EXPECT_EQ(DeveloperNewsChecker::nextCheckTimeUsingInterval(c.interval, now), now + c.seconds) << c.interval;
}

TEST(NewsChecker, ConvertsVersionsToNumbers) {
  // The number is major * 256 + minor * 16 + patch: 2304 + 16 + 2 = 2322, and the "b3" adds
  // nothing.
  EXPECT_EQ(DeveloperNewsChecker::convertStringToVersion("9.1.2b3"), 2322);
  // With the minor held at 9 this is 2304 + 144 = 2448.
  EXPECT_EQ(DeveloperNewsChecker::convertStringToVersion("9.12"), 2448) << "a minor above 8 counts as 9";
  EXPECT_EQ(DeveloperNewsChecker::convertStringToVersion("9"), 0);
  EXPECT_EQ(DeveloperNewsChecker::convertStringToVersion("9.0.1a2b3"), 2304) << "three pieces: patch 0";
}

TEST(NewsChecker, ComparesBuildNumbersAsNumbers) {
  // Compared as text, "10" would come before "9".
  EXPECT_TRUE(DeveloperNewsChecker::numberStringMatchesCriteria("10", ">9"));
  EXPECT_TRUE(DeveloperNewsChecker::numberStringMatchesCriteria("901", ">= 901"));
  EXPECT_FALSE(DeveloperNewsChecker::numberStringMatchesCriteria("901", "<901"));
  EXPECT_TRUE(DeveloperNewsChecker::numberStringMatchesCriteria("12.01.00", "<13.00.00"));
  EXPECT_TRUE(DeveloperNewsChecker::numberStringMatchesCriteriaList("12.01.00", ">=11.00.00,<13.00.00"));
  // The criteria in a list must all hold: 14 passes the first and fails the second.
  EXPECT_FALSE(DeveloperNewsChecker::numberStringMatchesCriteriaList("14.00.00", ">=11.00.00,<13.00.00"));
}

TEST(NewsChecker, ChecksEveryRequirementOfAnItem) {
  const NewsSubject subject{"06.01.00", " 900", "901", "Direct"};
  auto item = [](Value::Dictionary requirements) { return Value(Value::Dictionary{{u"requirements", Value(requirements)}}); };
  platform::Log::Capture log;
  // An item that names no requirements is met by every subject.
  EXPECT_TRUE(DeveloperNewsChecker::areRequirementsMet(Value(Value::Dictionary{}), subject));
  EXPECT_TRUE(DeveloperNewsChecker::areRequirementsMet(
      item({{u"buildNum", Value(u">=900")}, {u"buildType", Value(u"all")}, {u"osxVers", Value(u">=05.00.00")}}), subject));
  EXPECT_FALSE(DeveloperNewsChecker::areRequirementsMet(item({{u"buildType", Value(u"Store")}}), subject));
  EXPECT_FALSE(DeveloperNewsChecker::areRequirementsMet(item({{u"buildNum", Value(u">1000")}}), subject));
  // The fourth logged line shows that buildNum is compared with "901", not with the " 900" beside
  // it.
  EXPECT_EQ(log.outLines().at(3), "current buildNum = 901");
}

class NewsSchedule : public ::testing::Test {
 protected:
  void SetUp() override { services_->standardDefaults = platform::UserDefaults::inMemory(); }
  test::ScopedServices services_;
};

TEST_F(NewsSchedule, AFailureFromAnotherThreadStoresTheNextCheckOnTheCheckersThread) {
  DeveloperNewsChecker checker;
  platform::Log::Capture log;
  QThread* network = QThread::create([&] { checker.didFailWithError("timed out", "https://news.example/feed"); });
  network->start();
  // Waiting for the thread does not run this thread's events, so a store queued for the checker
  // stays pending until processEvents below.
  network->wait();
  delete network;
  EXPECT_TRUE(QVPreferences::objectForKey(u"NewsNextCheckTime").isNone()) << "not written from the network thread";
  QCoreApplication::processEvents();
  EXPECT_GT(QVPreferences::integerForKey(u"NewsNextCheckTime"), 0);
  EXPECT_EQ(log.outLines(), std::vector<std::string>{"download failed! Error - timed out https://news.example/feed"});

  checker.processNewsInfoDictionary(Value(Value::Dictionary{{u"GDevNewsNextCheckInterval", Value(u"1W")}}));
  const int64_t inAWeek = QVPreferences::integerForKey(u"NewsNextCheckTime");
  checker.processNewsInfoDictionary(Value(Value::Dictionary{}));
  // Without an interval in the dictionary the next check is 7200 seconds away, not the two days
  // given for an unreadable one. Subtracting the stored times leaves only the two intervals.
  EXPECT_EQ(inAWeek - QVPreferences::integerForKey(u"NewsNextCheckTime"), 604800 - 7200);
}

}  // namespace
}  // namespace qv::app
