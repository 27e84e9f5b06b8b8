// The statistics notification actions.
//
// QVStatsAction counts the paragraphs, words, characters and non-space characters of the text on a
// worker of its own and, when the count is done, posts a user notification titled "Statistics" with
// the counts, identified "com.ostrevan.quorvane9.statistics.<n>" where n counts this object's
// notifications from 1. `performAction` copies the plain text and returns at once; the text never
// changes. Only the latest run's count posts: a count that a newer run replaced posts nothing. The
// object must be owned by a shared_ptr (the count holds it weakly); destroying it stops a running
// count and waits for the worker.
//
// QVStatsRemoveAction removes every delivered statistics notification and leaves the others.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/BaseAction.h"

namespace qv {

namespace platform {
class OperationQueue;
}
class QVFullWordCountOperation;

class QVStatsAction : public BaseAction, public std::enable_shared_from_this<QVStatsAction> {
 public:
  QVStatsAction();
  ~QVStatsAction() override;

  void performAction(AttributedString& text) override;
  // Posts the notification of the latest count, if it has finished.
  void postStatisticNotification();

  int64_t statCount() const { return statCount_; }
  void setStatCount(int64_t count) { statCount_ = count; }

  // Returns when every count started so far has finished and posted.
  void waitUntilCountsAreFinished();

 private:
  std::shared_ptr<QVFullWordCountOperation> countOperation() const;

  std::unique_ptr<platform::OperationQueue> backQueue_;
  mutable std::mutex countOperationMutex_;  // the worker reads what the cleaning thread replaces
  std::shared_ptr<QVFullWordCountOperation> countOperation_;
  std::atomic<int64_t> statCount_{0};
};

class QVStatsRemoveAction : public BaseAction {
 public:
  void performAction(AttributedString& text) override;
};

}  // namespace qv
