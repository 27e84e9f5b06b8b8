// Runs one piece of work on several threads at once, for the tests of what the headers call
// thread-safe. The threads are released together, so their runs overlap rather than follow each
// other; the ThreadSanitizer build (scripts/test-tsan.sh) reports any unguarded sharing among them.
#pragma once

#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace qv::testing {

// Calls `work(thread)` on `threads` threads, thread numbered from 0, and returns when all are done.
inline void runConcurrently(int threads, const std::function<void(int thread)>& work) {
  std::latch start(threads);
  std::vector<std::thread> running;
  running.reserve(static_cast<size_t>(threads));
  for (int thread = 0; thread < threads; ++thread) {
    running.emplace_back([&, thread] {
      start.arrive_and_wait();
      work(thread);
    });
  }
  for (std::thread& each : running) each.join();
}

}  // namespace qv::testing
