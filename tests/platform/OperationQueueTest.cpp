/*
 * Checks a queue that runs closures in order on one worker thread. The closures record into state
 * captured from the test, so each test reads that state only once the work is known to be over:
 * after the wait call, after the queue's destructor, or when a weak pointer has expired.
 */
#include "platform/OperationQueue.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::platform {
namespace {

TEST(OperationQueue, RunsOperationsOneAtATimeInOrderOffTheCallingThread) {
  OperationQueue queue;
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 50; ++i)
    queue.addOperation([&, i] {
      std::lock_guard lock(mutex);
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  queue.waitUntilAllOperationsAreFinished();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  for (auto id : threads) EXPECT_EQ(id, threads.front());
  EXPECT_NE(threads.front(), std::this_thread::get_id());
}

TEST(OperationQueue, DestructionFinishesWhatWasAdded) {
  // A plain int is enough here: it is read only after the closing brace has destroyed the queue.
  int runs = 0;
  {
    OperationQueue queue;
    for (int i = 0; i < 10; ++i) queue.addOperation([&] { ++runs; });
  }
  EXPECT_EQ(runs, 10);
}

TEST(OperationQueue, AnOperationMayReleaseTheLastOwnerOfItsQueue) {
  struct Owner {
    OperationQueue queue;
  };
  auto owner = std::make_shared<Owner>();
  std::weak_ptr<Owner> watch = owner;
  std::promise<void> letGo;
  // The operation holds the owner; once the test lets go, the operation's release destroys the
  // queue on its own worker.
  owner->queue.addOperation([held = owner, go = letGo.get_future().share()]() mutable {
    go.wait();
    held.reset();
  });
  // Dropping this reference before the promise is kept leaves `held` as the last owner.
  owner.reset();
  letGo.set_value();
  while (!watch.expired()) std::this_thread::yield();
  SUCCEED();
}

}  // namespace
}  // namespace qv::platform
