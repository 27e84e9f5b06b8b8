/*
 * Counts a text on a background queue and shows the result as a user notification, leaving the
 * text unchanged. Each run stores its operation as the current one and queues it; when the worker
 * finishes, it posts the figures of the current operation. A mutex guards that shared pointer,
 * which both threads use. A second action clears the delivered notifications again.
 */
#include "actions/QVStatsAction.h"

#include <chrono>
#include <string>

#include "actions/QVFullWordCountOperation.h"
#include "actions/QVWordCounter.h"
#include "platform/AttributedString.h"
#include "platform/OperationQueue.h"
#include "platform/StringTable.h"
#include "platform/UserNotifications.h"
#include "platform/Value.h"

namespace qv {

namespace {

// Posting and removing share this prefix, so both must keep using it.
constexpr char16_t identifierPrefix[] = u"com.ostrevan.quorvane9.statistics.";

}  // namespace

QVStatsAction::QVStatsAction() = default;

QVStatsAction::~QVStatsAction() {
  // Cancelling first shortens the wait for the worker below. The worker's weak pointer can no
  // longer be locked by now, so nothing is posted.
  if (auto operation = countOperation()) operation->cancel();
  backQueue_.reset();  // joins the worker while the fields it may read still exist
}

void QVStatsAction::performAction(AttributedString& text) {
  if (!backQueue_) backQueue_ = std::make_unique<platform::OperationQueue>();
  auto operation = std::make_shared<QVFullWordCountOperation>();
  // The worker counts this string, not the text that the cleaner may go on changing.
  operation->text = text.string();
  operation->range = Range{0, static_cast<int64_t>(operation->text.size())};
  {
    std::lock_guard lock(countOperationMutex_);
    countOperation_ = operation;
  }
  // The task shares ownership of its operation, which therefore outlives its replacement by a
  // later run. It holds the action only weakly, since the action owns the queue and a strong
  // reference would form a cycle.
  backQueue_->addOperation([operation, action = weak_from_this()] {
    operation->main();
    if (auto self = action.lock()) self->postStatisticNotification();
  });
}

void QVStatsAction::postStatisticNotification() {
  auto operation = countOperation();
  // The pointer may already name a newer operation; while that one is still counting, nothing is
  // posted.
  if (!operation || !operation->isFinished()) return;
  // A new number for each post keeps the identifiers apart.
  const int64_t number = ++statCount_;

  Value::Dictionary counts;
  counts[u"word"] = Value(operation->wordCount);
  counts[u"paragraph"] = Value(operation->paragraphCount);
  counts[u"character"] = Value(operation->charCount);
  counts[u"nospaceschar"] = Value(operation->nospaceCharCount);

  platform::UserNotification notification;
  notification.identifier = identifierPrefix + fromUtf8(std::to_string(number));
  notification.title = platform::localizedString(u"Statistics");
  notification.informativeText = QVWordCounter::stringFromCountDictionary(Value(std::move(counts)));
  notification.actionButtonTitle = platform::localizedString(u"OK");
  notification.deliveryDate = std::chrono::system_clock::now();
  platform::UserNotificationCenter::defaultUserNotificationCenter()->deliverNotification(notification);
}

void QVStatsAction::waitUntilCountsAreFinished() {
  // Without a queue no count was ever started, so there is nothing to wait for.
  if (backQueue_) backQueue_->waitUntilAllOperationsAreFinished();
}

std::shared_ptr<QVFullWordCountOperation> QVStatsAction::countOperation() const {
  std::lock_guard lock(countOperationMutex_);
  // The returned copy keeps the operation alive after the lock is released.
  return countOperation_;
}

// Picks notifications by prefix, whichever action posted them; others stay.
void QVStatsRemoveAction::performAction(AttributedString&) {
  auto center = platform::UserNotificationCenter::defaultUserNotificationCenter();
  for (const auto& notification : center->deliveredNotifications())
    if (notification.identifier.starts_with(identifierPrefix))
      center->removeDeliveredNotification(notification.identifier);
}

}  // namespace qv
