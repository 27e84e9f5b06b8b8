// The application's launch mode, its answers, file routing, agent life span and quit bookkeeping.
// Runs under dbus-run-session, so that terminate requests travel on a real session bus.
#include "app/QVAppDelegate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchMode.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "support/PendingImportLibraryWindow.h"
#include "support/ScopedServices.h"

namespace qv::app {
namespace {

using namespace std::chrono_literals;

// Follows the delegate from launch to quit: what decides agent mode, how long an agent stays,
// where opened files go and what a quit records. The fixture installs its own defaults and
// notification centre, and launch() then runs a new delegate through
// applicationWillFinishLaunching(). Effects are read from the delegate's answers, from the
// pasteboard and preferences, from the library window's pending files, and from quits_, which
// counts the calls that would otherwise end the process.
std::string sessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return address != nullptr ? address : "";
}

class QVAppDelegateTest : public ::testing::Test {
 protected:
  // The in-memory store is put in place before the default values are registered. Tests with exact
  // expectations, such as a count of 2 after two quits, depend on starting from a store that holds
  // nothing from an earlier test. Without a session bus the address is empty, and the one test
  // that needs delivery skips itself.
  QVAppDelegateTest() {
    services_->standardDefaults = platform::UserDefaults::inMemory();
    services_->distributedCenter = platform::DistributedNotificationCenter::connect(sessionBus());
    QVPreferences::registerDefaultValues();
  }

  // Launches with `arguments` after leaving `flags` (when given) on the launch-flags pasteboard.
  std::unique_ptr<QVAppDelegate> launch(std::vector<String> arguments, std::optional<String> flags = std::nullopt) {
    // The flags must be on the pasteboard before applicationWillFinishLaunching() runs, because
    // that call reads and clears them.
    if (flags) platform::Pasteboard::named(launchFlagsPasteboardName)->writeObjects({*flags});
    auto delegate = std::make_unique<QVAppDelegate>(libraryWindow_, [this] { ++quits_; });
    delegate->applicationWillFinishLaunching(arguments);
    return delegate;
  }

  // Members are destroyed in reverse order, so the services outlive the library window, and a
  // delegate local to a test body is gone before either.
  test::ScopedServices services_;
  test::PendingImportLibraryWindow libraryWindow_;
  int quits_ = 0;
};

// Flags that are present decide alone: "--x" gives false although the arguments ask for agent
// mode. The agent flag may stand in the middle of the flags string, whereas among the arguments it
// has to be a whole entry.
TEST(LaunchMode, FlagsOnThePasteboardOverrideTheArguments) {
  const std::vector<String> agentArguments{u"app", u"--agentmode"};
  const std::vector<String> plainArguments{u"app"};
  EXPECT_TRUE(launchesAsAgent(agentArguments, std::nullopt));
  EXPECT_FALSE(launchesAsAgent(plainArguments, std::nullopt));
  EXPECT_FALSE(launchesAsAgent(agentArguments, String(u"--x")));
  EXPECT_TRUE(launchesAsAgent(plainArguments, String(u"a --agentmode b")));
  EXPECT_FALSE(launchesAsAgent({u"app", u"--agentmode=1"}, std::nullopt));  // exact argument only
}

TEST_F(QVAppDelegateTest, ReadsAndClearsTheLaunchFlags) {
  auto agent = launch({u"app"}, String(u"a --agentmode b"));
  EXPECT_TRUE(agent->agentMode());
  EXPECT_TRUE(platform::Pasteboard::named(launchFlagsPasteboardName)->items().empty());

  auto standard = launch({u"app", u"--agentmode"}, String(u"--x"));
  EXPECT_FALSE(standard->agentMode());
  EXPECT_TRUE(platform::Pasteboard::named(launchFlagsPasteboardName)->items().empty());
}

TEST_F(QVAppDelegateTest, FlagsWithoutAStringLeaveTheArgumentsToDecideAndAreCleared) {
  // Three raw bytes under a data type give an item with no string to read, so the launch falls
  // back on its arguments. The item still has to go, or it would be waiting for the next launch.
  platform::Pasteboard::named(launchFlagsPasteboardName)->setData(Data{1, 2, 3}, u"public.data");
  auto delegate = launch({u"app", u"--agentmode"});
  EXPECT_TRUE(delegate->agentMode());
  EXPECT_TRUE(platform::Pasteboard::named(launchFlagsPasteboardName)->items().empty());
}

TEST_F(QVAppDelegateTest, AnAgentHasALifeSpanThatReopeningCancels) {
  auto delegate = launch({u"app", u"--agentmode"});
  // 60 minutes is the life span when none has been set, and the timer is already pending when
  // launch() returns.
  EXPECT_EQ(delegate->pendingAgentTimer(), std::optional<std::chrono::milliseconds>(60min));
  EXPECT_TRUE(delegate->applicationShouldHandleReopen());
  EXPECT_FALSE(delegate->agentMode());
  EXPECT_FALSE(delegate->pendingAgentTimer());

  auto standard = launch({u"app"});
  EXPECT_FALSE(standard->pendingAgentTimer());
}

TEST_F(QVAppDelegateTest, MakesTheWorkflowsFolderAtLaunch) {
  const auto folder = platform::Folders::applicationSupport() / "Workflows";
  // Removed first, so that a folder left by an earlier run cannot satisfy the check.
  std::filesystem::remove_all(folder);
  launch({u"app", u"--agentmode"});
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(QVAppDelegateTest, ReturningToStandardModeChoosesTheDaysIconAgain) {
  auto delegate = launch({u"app", u"--agentmode"});
  int checks = 0;
  // Installed after the launch, so anything done during launching is not counted; becoming an
  // agent must leave the count at 0.
  delegate->setSpecialDatesCheck([&checks] { ++checks; });
  delegate->transformToAgent();
  EXPECT_EQ(checks, 0);
  delegate->transformToStandardApp();
  EXPECT_EQ(checks, 1);
}

TEST_F(QVAppDelegateTest, KeepsTheLifeSpanBetweenFiveAndSixtyMinutes) {
  auto delegate = launch({u"app", u"--agentmode"});
  // Values are clamped at both ends: 120 becomes 60, while 3, 0 and -4 become 5, and 10 passes
  // unchanged.
  for (const auto& [asked, kept] : std::vector<std::pair<int64_t, int64_t>>{{120, 60}, {60, 60}, {10, 10}, {3, 5}, {0, 5}, {-4, 5}}) {
    delegate->setAgentLifeSpan(asked);
    EXPECT_EQ(delegate->agentLifeSpan(), kept) << asked;
  }
  // The loop ended with -4, kept as 5, so a pending 10 minutes shows that the timer follows a new
  // setting while the agent runs.
  delegate->setAgentLifeSpan(10);
  EXPECT_EQ(delegate->pendingAgentTimer(), std::optional<std::chrono::milliseconds>(10min));
}

TEST_F(QVAppDelegateTest, ATerminateRequestEndsOnlyAnAgent) {
  if (sessionBus().empty()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
  auto agent = launch({u"app", u"--agentmode"});
  // A second connection posts the request, so it has to cross the bus to reach the delegate's own
  // centre.
  const auto requester = platform::DistributedNotificationCenter::connect(sessionBus());
  requester->post(terminateAgentNotification);
  // qWaitFor keeps the event loop turning, which lets the bus message arrive; it returns as soon
  // as the count is 1 and gives up after two seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return quits_ == 1; }, 2000));

  agent->transformToStandardApp();
  requester->post(terminateAgentNotification);
  // The count stays at 1 from the first request. Absence can only be checked by waiting, so a
  // passing run spends the full 200 ms here.
  EXPECT_FALSE(QTest::qWaitFor([&] { return quits_ != 1; }, 200)) << "an application that is no agent any more stays";
}

TEST_F(QVAppDelegateTest, RoutesLibraryAndCleanerFilesToTheImportPage) {
  auto delegate = launch({u"app"});
  EXPECT_TRUE(delegate->openFile("/tmp/x.quorvane9cleaner"));
  EXPECT_TRUE(delegate->openFile("/tmp/old.quorvane9library"));
  EXPECT_FALSE(delegate->openFile("/tmp/notes.txt"));
  EXPECT_FALSE(delegate->openFile("/tmp/quorvane9cleaner"));  // no extension
  EXPECT_EQ(libraryWindow_.pendingFiles(),
            (std::vector<std::filesystem::path>{"/tmp/x.quorvane9cleaner", "/tmp/old.quorvane9library"}));
}

// The files of a later launch are routed once, by the desktop windows through openFile; the
// delegate importing them too listed each twice on the import page.
TEST_F(QVAppDelegateTest, ALaterLaunchReopensUnlessItIsAnAgentAndLeavesItsFilesToTheirRouting) {
  auto delegate = launch({u"app", u"--agentmode"});
  delegate->handleLaterLaunch({u"--agentmode"});
  EXPECT_TRUE(delegate->agentMode());
  // A launch without the agent flag ends agent mode. The first file has an extension that
  // openFile() accepts, so the empty list below shows that it was not imported here.
  delegate->handleLaterLaunch({u"/tmp/a.quorvane9cleaner", u"/tmp/b.txt"});
  EXPECT_FALSE(delegate->agentMode());
  EXPECT_TRUE(libraryWindow_.pendingFiles().empty());
}

TEST_F(QVAppDelegateTest, AnswersUntitledAndLastWindowQuestions) {
  auto agent = launch({u"app", u"--agentmode"});
  EXPECT_FALSE(agent->applicationShouldOpenUntitledFile());
  auto standard = launch({u"app"});
  EXPECT_TRUE(standard->applicationShouldOpenUntitledFile());
  EXPECT_FALSE(standard->applicationShouldTerminateAfterLastWindowClosed());
  // The same delegate answers differently after this change, so the preference is read when the
  // question is asked, not at launch.
  QVPreferences::setBool(true, QVPrefKey::AppQuitWhenLastWindowClosed);
  EXPECT_TRUE(standard->applicationShouldTerminateAfterLastWindowClosed());
}

TEST_F(QVAppDelegateTest, CountsEveryQuitAndNotesTheLibraryWindow) {
  for (int cycle = 0; cycle < 2; ++cycle) launch({u"app"})->applicationWillTerminate();
  EXPECT_EQ(QVPreferences::integerForKey(QVPrefKey::StatsLaunchCount), 2);
  EXPECT_FALSE(QVPreferences::boolForKey(QVPrefKey::WindowShowMyCleaners));

  // A library window that reports itself visible, the one condition that differs from the quits
  // above; the third quit must therefore set the preference as well as raise the count to 3.
  struct ShownLibraryWindow final : LibraryWindowPort {
    void importFiles(const std::vector<std::filesystem::path>&) override {}
    void show() override {}
    bool isVisible() const override { return true; }
  } shown;
  QVAppDelegate delegate(shown, [] {});
  delegate.applicationWillTerminate();
  EXPECT_TRUE(QVPreferences::boolForKey(QVPrefKey::WindowShowMyCleaners));
  EXPECT_EQ(QVPreferences::integerForKey(QVPrefKey::StatsLaunchCount), 3);
}

}  // namespace
}  // namespace qv::app
