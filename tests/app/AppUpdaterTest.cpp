// Update checks: feed choice, the overdue notice, agent mode, and the feed reader.
#include "app/AppUpdater.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <vector>

#include "app/FeedUpdateFramework.h"
#include "app/UpdateBar.h"
#include "platform/NotificationCenter.h"
#include "helpers/QVPreferences.h"
#include "support/FakeAlertPresenter.h"
#include "ui_platform/AlertPresenter.h"
#include "support/ScopedServices.h"
#include "support/Screenshot.h"

namespace qv::app {
namespace {

// Records what the back-end asks for; a check reads the feed address as a real one would.
class FakeFramework : public UpdateFramework {
 public:
  void setUpdateCheckInterval(std::chrono::seconds interval) override { this->interval = interval; }
  // The delegate is kept as a plain pointer and not owned. It has to be set before the first
  // check, because read() uses it without testing for null.
  void setDelegate(UpdateFrameworkDelegate* delegate) override { delegate_ = delegate; }
  void checkForUpdates() override { read(); }
  // Counts the background check and then reads the feed like any other. feedsRead therefore mixes
  // both kinds, and backgroundChecks tells how many came from here.
  void checkForUpdatesInBackground() override {
    ++backgroundChecks;
    read();
  }
  bool automaticallyChecksForUpdates() const override { return automatic; }
  void setAutomaticallyChecksForUpdates(bool on) override { automatic = on; }
  std::optional<QDateTime> lastUpdateCheckDate() const override { return lastCheck; }

  std::vector<QString> feedsRead;
  int refused = 0;
  int backgroundChecks = 0;
  bool automatic = false;
  std::chrono::seconds interval{0};
  std::optional<QDateTime> lastCheck;

 private:
  // Asks for permission first and for the address second, so a refused check is counted without
  // leaving an entry in feedsRead. The address is fetched anew for each permitted check, which
  // lets tests see a feed that changes between checks. A missing feed is noted as an empty string.
  void read() {
    if (!delegate_->mayCheckForUpdates()) {
      ++refused;
      return;
    }
    const auto feed = delegate_->feedURL();
    feedsRead.push_back(feed ? feed->toString() : QString());
  }
  UpdateFrameworkDelegate* delegate_ = nullptr;
};

class UpdateChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The new store has to be in place before the address is written, or the address would end up
    // in the store that is being replaced.
    services_->standardDefaults = platform::UserDefaults::inMemory();
    QVPreferences::setString(u"https://updates.example/", u"UpdaterFeedBaseAddress");
  }
  DirectAppUpdater::Environment environment() {
    // Both functions read the fixture when they are called, so a test can change agentMode_ or
    // now_ after building the updater. The framework is shared, and what the updater does to it is
    // visible through framework_.
    return {.framework = framework_, .isAgentMode = [this] { return agentMode_; }, .now = [this] { return now_; }};
  }
  test::ScopedServices services_;
  std::shared_ptr<FakeFramework> framework_ = std::make_shared<FakeFramework>();
  bool agentMode_ = false;
  // A fixed time makes the day counts below independent of the day the tests run.
  QDateTime now_{QDate(2026, 3, 10), QTime(9, 0)};
};

TEST(FeedCodes, FollowTheChannelAndTheBetaFlag) {
  // The beta flag changes the code of the quorvane9 channel, while the developer channel keeps
  // "QV9-DEV" even with the flag set.
  EXPECT_EQ(feedCode(AppUpdaterChannel::quorvane9, true), "QV9-BETA");
  EXPECT_EQ(feedCode(AppUpdaterChannel::quorvane9dev, true), "QV9-DEV");
  EXPECT_EQ(feedCode(AppUpdaterChannel::quorvaneAgent, false), "QVAGENT");
  EXPECT_EQ(channelFromRawValue("QV8"), AppUpdaterChannel::quorvane8);
  // A feed code is not a channel name: the form with the "-BETA" suffix is not read back as a
  // channel.
  EXPECT_EQ(channelFromRawValue("QV8-BETA"), std::nullopt);
}

TEST_F(UpdateChecks, TheLaunchChannelFollowsTheDeveloperBuildsSetting) {
  EXPECT_EQ(launchChannel(), AppUpdaterChannel::quorvane9);
  QVPreferences::setBool(true, u"DevelopShowDeveloperBuilds");
  EXPECT_EQ(launchChannel(), AppUpdaterChannel::quorvane9dev);
}

TEST_F(UpdateChecks, ABetaCheckReadsTheBetaFeedOnce) {
  DirectAppUpdater updater(environment());
  updater.setup(AppUpdaterChannel::quorvane9, false);
  // 43200 seconds are twelve hours.
  EXPECT_EQ(framework_->interval, std::chrono::seconds(43200));
  // The request for betas lasts for one check. The ordinary check right after it reads the plain
  // feed again, as the order of the two addresses shows.
  updater.checkForBetaUpdates();
  updater.checkForUpdates();
  EXPECT_EQ(framework_->feedsRead, (std::vector<QString>{"https://updates.example/appcast/updates.php?feed=QV9-BETA",
                                                         "https://updates.example/appcast/updates.php?feed=QV9"}));
  EXPECT_EQ(framework_->backgroundChecks, 0) << "automatic checks are off";
}

TEST_F(UpdateChecks, ForcedBetasCheckTheBetaFeedInTheBackgroundAtSetup) {
  DirectAppUpdater updater(environment());
  // Setup alone causes this read, even though automatic checks are off in the fake; the second
  // argument is what forces it. The developer channel has its own code, hence "QV9-DEV" and not a
  // beta address.
  updater.setup(AppUpdaterChannel::quorvane9dev, true);
  EXPECT_EQ(framework_->feedsRead, std::vector<QString>{"https://updates.example/appcast/updates.php?feed=QV9-DEV"});
}

TEST_F(UpdateChecks, AgentModeRefusesEveryCheck) {
  agentMode_ = true;
  DirectAppUpdater updater(environment());
  updater.setup(AppUpdaterChannel::quorvane9, false);
  updater.checkForUpdates();
  // Exactly one refusal shows that setup did not try a check of its own. The refusal comes from
  // the updater acting as delegate, before any address is asked for.
  EXPECT_EQ(framework_->refused, 1);
  EXPECT_TRUE(framework_->feedsRead.empty());
}

TEST_F(UpdateChecks, WithoutAnHttpsServiceThereIsNoFeed) {
  // The first address is well formed but not https, the second is no address at all. Each replaces
  // the valid one the fixture stored, and both are treated as no service.
  for (const char16_t* base : {u"http://updates.example", u"not an address"}) {
    QVPreferences::setString(base, u"UpdaterFeedBaseAddress");
    EXPECT_EQ(DirectAppUpdater::feedBaseAddress(), std::nullopt);
  }
}

TEST_F(UpdateChecks, IsOverdueFromSixtyCalendarDays) {
  DirectAppUpdater updater(environment());
  updater.setup(AppUpdaterChannel::quorvane9, false);
  // Day 59 is not overdue and day 60 is, so the limit is included.
  framework_->lastCheck = now_.addDays(-59);
  EXPECT_FALSE(updater.overdueForUpdateCheck());
  framework_->lastCheck = now_.addDays(-60);
  EXPECT_TRUE(updater.overdueForUpdateCheck());
  EXPECT_EQ(updater.overdueForCheckMessage(), "It has been 60 days since you last checked for any updates:");
  // Calendar days count, not hours. From 23:59 yesterday to 9:00 today is about nine hours, yet it
  // makes one day. The message has no singular form, so it reads "1 days".
  framework_->lastCheck = QDateTime(now_.date().addDays(-1), QTime(23, 59));
  EXPECT_EQ(updater.overdueForCheckMessage(), "It has been 1 days since you last checked for any updates:");
  // With a known date the questions above have no side effect. The next case shows that this
  // changes when there is none.
  EXPECT_EQ(framework_->backgroundChecks, 0);
}

TEST_F(UpdateChecks, NeverCheckedIsNotOverdueButStartsACheck) {
  DirectAppUpdater updater(environment());
  updater.setup(AppUpdaterChannel::quorvane9, false);
  // Without a date of a last check the answer is no, but asking starts a background check. Callers
  // should expect this call to do more than report.
  EXPECT_FALSE(updater.overdueForUpdateCheck());
  EXPECT_EQ(framework_->backgroundChecks, 1);
  EXPECT_EQ(updater.overdueForCheckMessage(), "You have not checked for updates:");
}

TEST_F(UpdateChecks, TheBarChecksThroughTheFacadeWhichTellsEveryRequest) {
  framework_->lastCheck = now_.addDays(-75);
  // The facade owns the updater behind it, while the framework stays shared with the fixture, so
  // feedsRead can still be inspected.
  AppUpdater facade(std::make_unique<DirectAppUpdater>(environment()));
  facade.setup(AppUpdaterChannel::quorvane9, false);
  int told = 0;
  // Counts the notifications the facade posts. The count is compared right after each request, so
  // they have to be delivered before the request returns.
  auto observation = platform::NotificationCenter::defaultCenter().addObserver(
      String(AppUpdater::checkedForUpdates), [&](const platform::Notification&) { ++told; });
  UpdateBar bar(facade);
  EXPECT_EQ(bar.noticeText(), "It has been 75 days since you last checked for any updates:");
  // One press gives one notification and one read of the feed: the request passes through the
  // facade once and is not repeated by the bar.
  bar.checkNow();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(framework_->feedsRead.size(), 1u);
  saveScreenshot(bar, "UpdateBar", QSize(640, 40));

  // A facade without a back-end still announces the request, which brings the count to 2. Its
  // other answers are the quiet ones, not overdue and an empty message, so a caller need not test
  // for a back-end first.
  AppUpdater withoutBackEnd(nullptr);
  withoutBackEnd.checkForBetaUpdates();
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(withoutBackEnd.overdueForUpdateCheck());
  EXPECT_EQ(withoutBackEnd.overdueForCheckMessage(), "");
}

TEST_F(UpdateChecks, WithNoServiceConfiguredTheCheckSaysSo) {
  // The fixture has stored an address, so it has to be removed to reach the state without a
  // service.
  QVPreferences::removeObjectForKey(u"UpdaterFeedBaseAddress");
  auto alerts = std::make_shared<FakeAlertPresenter>();
  // Uses the real feed framework instead of the fake. Its alerts go to a presenter that records
  // them, so the wording can be compared without a window.
  auto framework = std::make_shared<FeedUpdateFramework>(
      FeedUpdateFramework::Environment{.currentBuild = "901", .alerts = alerts, .openInBrowser = [](const QUrl&) {}});
  DirectAppUpdater updater({.framework = framework});
  updater.setup(AppUpdaterChannel::quorvane9, false);
  // Setup by itself does not count as a check, so there is no date yet.
  EXPECT_EQ(framework->lastUpdateCheckDate(), std::nullopt);
  updater.checkForUpdates();
  ASSERT_EQ(alerts->presented().size(), 1u);
  EXPECT_EQ(alerts->presented()[0].messageText, "No update service is configured.");
  // The failed attempt is dated too. The days until the overdue notice therefore run from the last
  // attempt, not from the last success.
  EXPECT_TRUE(framework->lastUpdateCheckDate());
  framework->checkForUpdatesInBackground();
  EXPECT_EQ(alerts->presented().size(), 1u) << "a background check tells nothing";
}

TEST_F(UpdateChecks, TheOutcomeIsAMessageBox) {
  QVPreferences::removeObjectForKey(u"UpdaterFeedBaseAddress");
  // Here the alert goes through the presenter that shows real message boxes, which tests the last
  // step the case above leaves out.
  auto framework = std::make_shared<FeedUpdateFramework>(FeedUpdateFramework::Environment{
      .currentBuild = "901", .alerts = std::make_shared<ui::MessageBoxAlertPresenter>(), .openInBrowser = [](const QUrl&) {}});
  DirectAppUpdater updater({.framework = framework});
  updater.setup(AppUpdaterChannel::quorvane9, false);
  updater.checkForUpdates();
  QMessageBox* box = nullptr;
  // The presenter does not hand out its box, so the box is looked for among the top-level windows.
  // Hidden ones are passed over, since a closed box of another case may still exist. Reaching this
  // line at all means the check did not wait for an answer.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible()) box = found;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "No update service is configured.");
  saveScreenshot(*box, "UpdateCheckResult", box->sizeHint());
  // Closes the box so that it does not stay visible for later cases that search the same way.
  box->done(0);
}

TEST(UpdateFeed, FindsTheNewestBuildComparingNumbers) {
  // The newest build stands last and has one digit more than the others. Compared as text "1000"
  // would sort before "909" and the answer would be 910, so the result shows which comparison is
  // used.
  const QByteArray feed = R"(<?xml version="1.0"?>
<rss xmlns:qv="https://updates.example/ns"><channel>
  <item><title>9.0.9</title><link>https://updates.example/909</link><qv:version>909</qv:version></item>
  <item><title>9.1.0</title><link>https://updates.example/910</link><qv:version>910</qv:version></item>
  <item><title>10.0.0</title><link>https://updates.example/1000</link><qv:version>1000</qv:version></item>
</channel></rss>)";
  const auto newest = newestRelease(feed);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->build, "1000") << "builds compare as numbers";
  EXPECT_EQ(newest->link, QUrl("https://updates.example/1000"));
  EXPECT_TRUE(isNewerBuild("10", "9"));
  // The same build is not newer, so an installed 901 is not offered 901 again.
  EXPECT_FALSE(isNewerBuild("901", "901"));
  // Dotted builds are compared part by part: the first two parts are equal and 10 is greater than
  // 9, although "10" comes before "9" as text.
  EXPECT_TRUE(isNewerBuild("9.0.10", "9.0.9"));
  // The feed breaks off inside an item. Broken XML gives no release at all rather than a partly
  // filled one.
  EXPECT_EQ(newestRelease("<rss><channel><item>"), std::nullopt);
}

}  // namespace
}  // namespace qv::app
