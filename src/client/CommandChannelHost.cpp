/*
 * Drives the server from a dedicated thread that sleeps until a socket is ready, a connection
 * times out or stop wakes it.
 */
#include "client/CommandChannelHost.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <vector>

namespace qv {

// The thread starts last, after the server reference and wake descriptor it uses are set.
CommandChannelHost::CommandChannelHost(CommandChannelServer& server)
    : server_(server), wake_(::eventfd(0, EFD_CLOEXEC)), thread_([this] { run(); }) {}

CommandChannelHost::~CommandChannelHost() { stop(); }

// Calling this again after the thread has been joined does nothing. It must not be called from the
// handler, because a thread cannot join itself.
void CommandChannelHost::stop() {
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  while (::write(wake_.get(), &one, sizeof(one)) < 0 && errno == EINTR) {
  }
  thread_.join();
}

void CommandChannelHost::run() {
  for (;;) {
    // Rebuilt each turn because connections come and go. The wake descriptor goes last, where
    // back() finds it.
    std::vector<pollfd> descriptors = server_.pollDescriptors();
    descriptors.push_back({wake_.get(), POLLIN, 0});
    // Without a deadline the poll waits indefinitely; a deadline already past gives 0, which
    // returns at once.
    int timeout = -1;
    if (auto deadline = server_.nextDeadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      timeout = static_cast<int>(std::max<int64_t>(0, left.count()));
    }
    if (::poll(descriptors.data(), descriptors.size(), timeout) < 0 && errno != EINTR) return;
    if (descriptors.back().revents != 0) return;
    server_.processReadyEvents();
  }
}

}  // namespace qv
