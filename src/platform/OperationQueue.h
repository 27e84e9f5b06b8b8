// A serial operation queue: one worker thread that runs the operations added to it, one at a time,
// in the order they were added.
//
// The worker starts with the first operation and stays until the queue is destroyed. Destroying the
// queue lets the worker finish the operations already added, then joins it; when the last owner is
// released on the worker itself (an operation held its owner), the worker is detached instead and
// ends on its own once its operations are done. Thread-safe: any thread may add and wait.
#pragma once

#include <functional>
#include <memory>

namespace qv::platform {

class OperationQueue {
 public:
  OperationQueue();
  ~OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;

  // Queues `operation`; returns at once.
  void addOperation(std::function<void()> operation);
  // Returns when every operation added so far has run. REQUIRES: not called from an operation.
  // Operations must not throw.
  void waitUntilAllOperationsAreFinished();

 private:
  struct State;
  static void work(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace qv::platform
