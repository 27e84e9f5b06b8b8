/*
 * Checks where log lines end up: in the newest living capture, or on the standard streams when
 * there is none. It also checks that lines from several threads stay separate.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace qv::platform {
namespace {

using Lines = std::vector<std::string>;

TEST(Log, CaptureCollectsBothSinksAndTheNewestCaptureWins) {
  Log::Capture outer;
  Log::out("first");
  {
    Log::Capture inner;
    Log::out(u"caf\u00e9");
    Log::system("to the system log");
    // The UTF-16 text is stored as UTF-8, so the accented letter takes two bytes.
    EXPECT_EQ(inner.outLines(), Lines{"caf\xC3\xA9"});
    EXPECT_EQ(inner.systemLines(), Lines{"to the system log"});
  }
  Log::system(u"after");
  // Lines logged while `inner` lived are absent here: a capture takes them over and does not pass
  // them on.
  EXPECT_EQ(outer.outLines(), Lines{"first"});
  EXPECT_EQ(outer.systemLines(), Lines{"after"});
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
  Log::Capture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) Log::out("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  auto lines = capture.outLines();
  EXPECT_EQ(lines.size(), 400u);
  // All 400 lines differ, so a repeated line would make the set smaller.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 400u);
}

TEST(Log, StdoutCanGoToStderr) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Log::setStdoutToStderr(true);
  Log::out("diverted");
  // The setting is global and must be switched back, which the next line also proves.
  Log::setStdoutToStderr(false);
  Log::out("normal");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "diverted\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "normal\n");
}

}  // namespace
}  // namespace qv::platform
