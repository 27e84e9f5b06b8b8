/*
 * Alternates between watching, with notifiers and timer armed, and serving, with all of them off.
 * A ready descriptor and an expired timer both enter serve(), which disarms everything, lets the
 * server work and has watch() rebuild the wake-ups from the server's new state.
 */
#include "app/CommandChannelQtHost.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace qv::app {

CommandChannelQtHost::CommandChannelQtHost(CommandChannelServer& server, const ui::EventLoopWaitHook* waits,
                                           QObject* parent)
    : QObject(parent), server_(server), waits_(waits) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &CommandChannelQtHost::serve);
  watch();
}

void CommandChannelQtHost::serve() {
  for (auto& [key, notifier] : notifiers_) notifier->setEnabled(false);
  deadline_.stop();
  // Returning without watch() leaves the notifiers off, so only the retry timer wakes the host; a
  // ready socket would otherwise signal again and again during the wait.
  if (waits_ != nullptr && waits_->isWaiting()) {
    deadline_.start(kHeldRetry);
    return;
  }
  server_.processReadyEvents();
  watch();
}

void CommandChannelQtHost::watch() {
  std::set<std::pair<int, QSocketNotifier::Type>> wanted;
  for (const pollfd& descriptor : server_.pollDescriptors()) {
    if (descriptor.events & POLLIN) wanted.emplace(descriptor.fd, QSocketNotifier::Read);
    if (descriptor.events & POLLOUT) wanted.emplace(descriptor.fd, QSocketNotifier::Write);
  }
  std::erase_if(notifiers_, [&](const auto& entry) {
    if (wanted.contains(entry.first)) return false;
    // serve() may be running inside this notifier's own signal: it goes once the loop is back.
    entry.second->setEnabled(false);
    entry.second->deleteLater();
    return true;
  });
  for (const auto& key : wanted) {
    QSocketNotifier*& notifier = notifiers_[key];
    if (!notifier) {
      notifier = new QSocketNotifier(key.first, key.second, this);
      connect(notifier, &QSocketNotifier::activated, this, &CommandChannelQtHost::serve);
    }
    notifier->setEnabled(true);
  }
  if (const auto deadline = server_.nextDeadline()) {
    // Rounding up keeps the timer from being set short: 2.3 ms left becomes 3, not 2. A deadline
    // already past gives 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    deadline_.start(std::max(wait, std::chrono::milliseconds(0)));
  }
}

}  // namespace qv::app
