/*
 * Runs queued functions on one thread, started on demand, that shares its state with the queue
 * through a shared_ptr. Callers push work under the mutex and notify; the worker takes one
 * function at a time, runs it unlocked and notifies again so that waiters recheck for an empty,
 * idle queue. Worker and waiters sleep on the same condition variable, hence notify_all
 * throughout.
 */
#include "platform/OperationQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qv::platform {

// Shared with the worker, so a detached worker never touches a destroyed queue.
struct OperationQueue::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> pending;
  bool running = false;
  bool stopping = false;
  std::thread worker;
};

OperationQueue::OperationQueue() : state_(std::make_shared<State>()) {}

OperationQueue::~OperationQueue() {
  std::thread worker;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    // Taken out under the lock so that the join below runs without the mutex, which the worker
    // needs to finish.
    worker = std::move(state_->worker);
  }
  state_->changed.notify_all();
  if (!worker.joinable()) return;
  // A thread cannot join itself.
  if (worker.get_id() == std::this_thread::get_id())
    worker.detach();
  else
    worker.join();
}

void OperationQueue::addOperation(std::function<void()> operation) {
  {
    std::lock_guard lock(state_->mutex);
    state_->pending.push_back(std::move(operation));
    if (!state_->worker.joinable())
      state_->worker = std::thread([state = state_] { work(state); });
  }
  state_->changed.notify_all();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->pending.empty() && !state_->running; });
}

void OperationQueue::work(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->changed.wait(lock, [&] { return state->stopping || !state->pending.empty(); });
    if (state->pending.empty()) return;  // stopping, and nothing left to run
    auto operation = std::move(state->pending.front());
    state->pending.pop_front();
    // Set under the same lock as the pop, so no waiter finds the queue empty and idle before the
    // operation has run.
    state->running = true;
    lock.unlock();
    operation();
    operation = nullptr;  // release what the operation held before others may see the queue idle
    lock.lock();
    state->running = false;
    state->changed.notify_all();
  }
}

}  // namespace qv::platform
