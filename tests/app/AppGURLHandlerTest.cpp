// URLs of the application's own schemes open preference panes and start update checks.
#include "app/AppGURLHandler.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

namespace qv::app {
namespace {

// Keeps all calls in one list, so a test sees their order as well as their number, and no window
// or update check is started.
class RecordingTargets : public AppURLTargets {
 public:
  void checkForUpdates() override { calls << QStringLiteral("checkForUpdates"); }
  void checkForBetaUpdates() override { calls << QStringLiteral("checkForBetaUpdates"); }
  void showPanelWithNamed(const QString& name) override { calls << QStringLiteral("show ") + name; }
  QStringList calls;
};

TEST(AppGURLHandler, ReadsTheCommandFromTheHostOfEitherScheme) {
  struct Case {
    const char* url;
    // Two kinds of "nothing" are kept apart. An empty optional means the address is not one of the
    // application's or is malformed; AppURLCommand::none means the scheme is right but the host is
    // unknown or absent.
    std::optional<AppURLCommand> command;
  };
  // The scheme and host are compared without regard to case, and escapes in the host are decoded
  // before the lookup, so "prefs%2Dgeneral" becomes "prefs-general". The path, query and fragment
  // play no part: "checkupdates/x?y#z" is still checkupdates.
  const Case cases[] = {
      {"quorvane9://prefs-general", AppURLCommand::prefsGeneral},
      {"QUORVANE9://PREFS-GENERAL", AppURLCommand::prefsGeneral},
      {"X-QUORVANE9://prefs%2Dgeneral", AppURLCommand::prefsGeneral},
      {"quorvane9://checkupdates/x?y#z", AppURLCommand::checkupdates},
      {"quorvane9://prefs-updates", AppURLCommand::prefsUpdates},
      {"quorvane9://launch", AppURLCommand::launch},
      {"quorvane9://somethingelse", AppURLCommand::none},
      {"quorvane9:prefs-general", AppURLCommand::none},  // no host
      {"https://prefs-general", std::nullopt},
      {"prefs-general", std::nullopt},
      {"quorvane9://prefs%2", std::nullopt},      // malformed escape
      {"quorvane9://prefs%zzgeneral", std::nullopt},
      {"quorvane9://prefs%FFgeneral", std::nullopt},  // not UTF-8 once decoded
      {"quorvane9://prefs%20general", std::nullopt},  // a blank is no valid host
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseAppURL(QString::fromUtf8(c.url)), c.command) << c.url;
  }
}

TEST(AppGURLHandler, OpensThePaneOneSecondLaterWithTheLowerCaseHost) {
  RecordingTargets targets;
  AppGURLHandler handler(targets);
  QElapsedTimer clock;
  clock.start();
  handler.handleURL(QStringLiteral("x-quorvane9://PREFS%2DGENERAL"));
  // Nothing may have been called yet, because the pane is opened from a timer and not from within
  // handleURL.
  EXPECT_TRUE(targets.calls.isEmpty());
  // Waiting this way runs the event loop, without which the timer could not fire. The three
  // seconds are just an upper limit.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !targets.calls.isEmpty(); }, 3000));
  // The clock started before the URL was handled, so it cannot read less than the real delay. The
  // 50 ms below a full second leave room for an inexact timer.
  EXPECT_GE(clock.elapsed(), 950);
  EXPECT_EQ(targets.calls, QStringList{QStringLiteral("show prefs-general")});
}

TEST(AppGURLHandler, EachArrivalSchedulesItsOwnOpening) {
  RecordingTargets targets;
  // The second argument shortens the delay from one second to 10 ms to keep the test quick.
  AppGURLHandler handler(targets, std::chrono::milliseconds(10));
  handler.handleURL(QStringLiteral("quorvane9://prefs-services"));
  // A second URL neither cancels nor merges with the first one still waiting, so the same pane is
  // asked for twice.
  handler.handleURL(QStringLiteral("quorvane9://prefs-services"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return targets.calls.size() == 2; }, 2000));
  EXPECT_EQ(targets.calls, QStringList(2, QStringLiteral("show prefs-services")));
}

TEST(AppGURLHandler, StartsUpdateChecksAtOnceAndIgnoresEverythingElse) {
  RecordingTargets targets;
  AppGURLHandler handler(targets, std::chrono::milliseconds(10));
  for (const char* url : {"quorvane9://checkupdates/x?y", "quorvane9://checkbetaupdates", "quorvane9:prefs-general",
                          "https://prefs-general", "quorvane9://editgroups", "quorvane9://launch"}) {
    handler.handleURL(QString::fromUtf8(url));
  }
  // Both checks are already in the list although no event loop has run, so they start inside
  // handleURL. The remaining URLs add nothing: one has no host, one has another scheme, and
  // editgroups and launch open no pane.
  EXPECT_EQ(targets.calls, (QStringList{QStringLiteral("checkForUpdates"), QStringLiteral("checkForBetaUpdates")}));
  // The wait is expected to time out. Its 50 ms are five times the handler's delay, so an opening
  // scheduled by mistake would show up here.
  EXPECT_FALSE(QTest::qWaitFor([&] { return targets.calls.size() != 2; }, 50)) << "nothing else starts later";
}

}  // namespace
}  // namespace qv::app
