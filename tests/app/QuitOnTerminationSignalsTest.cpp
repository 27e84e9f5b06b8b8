// SIGTERM and SIGINT end the application: through its event loop when the loop is free, and by
// the watchdog when the loop is too busy to notice or a second signal comes.
#include "app/QuitOnTerminationSignals.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <QTest>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace qv::app {
namespace {

using namespace std::chrono_literals;

// The main thread kept busy, as by a long layout: no event is processed. Ends the process with 0
// when nothing ended it sooner.
[[noreturn]] void staysBusyFor(std::chrono::seconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
  std::_Exit(0);
}

TEST(QuitOnTerminationSignals, ASignalRunsTheQuitOnTheEventLoopAndTheWatchdogLetsAFinishedQuitBe) {
  int quits = 0;
  {
    auto installed = QuitOnTerminationSignals::install([&quits] { ++quits; }, 300ms);
    ASSERT_TRUE(installed);
    ::raise(SIGTERM);
    EXPECT_EQ(quits, 0);  // not inside the signal handler
    ASSERT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 5000));
  }
  // Past the grace: the stopped watchdog ends nothing, and no second quit comes.
  EXPECT_FALSE(QTest::qWaitFor([&] { return quits != 1; }, 600));
}

TEST(QuitOnTerminationSignalsDeathTest, ABusyLoopIsEndedAfterTheGrace) {
  EXPECT_EXIT(
      {
        auto installed = QuitOnTerminationSignals::install([] {}, 300ms);
        if (!installed) std::_Exit(3);
        ::raise(SIGTERM);
        staysBusyFor(20s);
      },
      testing::ExitedWithCode(128 + SIGTERM), "");
}

TEST(QuitOnTerminationSignalsDeathTest, ASecondSignalEndsTheProcessAtOnce) {
  EXPECT_EXIT(
      {
        auto installed = QuitOnTerminationSignals::install([] {}, 60s);
        if (!installed) std::_Exit(3);
        ::raise(SIGINT);
        ::raise(SIGINT);
        staysBusyFor(20s);
      },
      testing::ExitedWithCode(128 + SIGINT), "");
}

}  // namespace
}  // namespace qv::app
