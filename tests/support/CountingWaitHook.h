// A wait hook that counts its turns and asks to stop once a given number have passed; it checks
// that turns come only inside one wait, on the thread that made the hook.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "platform/WaitHook.h"

namespace qv::test {

class CountingWaitHook final : public platform::WaitHook {
 public:
  explicit CountingWaitHook(int stopAfter = INT_MAX) : stopAfter_(stopAfter) {}

  void waitStarted() override { ++started; }
  bool keepWaiting() override {
    EXPECT_EQ(started - ended, 1) << "a turn outside a wait";
    EXPECT_EQ(std::this_thread::get_id(), owner_) << "a turn on another thread";
    return ++turns < stopAfter_;
  }
  void waitEnded() override { ++ended; }

  int started = 0;
  int ended = 0;
  int turns = 0;

 private:
  int stopAfter_;
  std::thread::id owner_ = std::this_thread::get_id();
};

}  // namespace qv::test
