/*
 * Carries a termination signal out of the handler by way of two pipes. One wakes the event loop
 * through a socket notifier, which runs quit_; the other wakes the watchdog thread, which ends the
 * process if the loop does not finish in time. The handler has no object to work with, so it finds
 * the write ends in file-level atomics that install sets and the destructor clears.
 */
#include "app/QuitOnTerminationSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace qv::app {

namespace {

// Shared by the handler, whichever thread it interrupts, and the watchdog thread.
std::atomic<int> loopWriteEnd = -1;
std::atomic<int> watchdogWriteEnd = -1;
// Stored before the bytes are written, so a thread woken by one reads the number that belongs to
// it.
std::atomic<int> lastSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only use lock-free atomics");

void onTerminationSignal(int signalNumber) {
  // The handler may interrupt code between a failing call and its look at errno, which the writes
  // below could change.
  const int savedErrno = errno;
  lastSignal = signalNumber;
  const char byte = 1;
  // A full pipe already holds a wake-up: losing this byte loses nothing.
  [[maybe_unused]] ssize_t written = ::write(loopWriteEnd, &byte, 1);
  written = ::write(watchdogWriteEnd, &byte, 1);
  errno = savedErrno;
}

// Waits up to `timeout` (forever when negative) for a byte; answers whether one came.
bool waitForByte(int readEnd, int timeout) {
  pollfd ready{.fd = readEnd, .events = POLLIN, .revents = 0};
  int polled = 0;
  // SA_RESTART does not cover poll, so an interrupted wait is repeated here, with the full timeout
  // again.
  do {
    polled = ::poll(&ready, 1, timeout);
  } while (polled < 0 && errno == EINTR);
  if (polled <= 0) return false;
  char byte = 0;
  // Takes a single byte, so that of a quick second signal stays queued and ends the next wait at
  // once.
  return ::read(readEnd, &byte, 1) == 1;
}

}  // namespace

Result<QuitOnTerminationSignals::Pipe> QuitOnTerminationSignals::makePipe() {
  int ends[2];
  // Non-blocking ends keep the handler from hanging on a full pipe and let the notifier's drain
  // loop stop when the pipe is empty.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return Error{std::string("cannot make the signal pipe: ") + std::strerror(errno)};
  }
  return Pipe{SocketFd(ends[0]), SocketFd(ends[1])};
}

Result<std::unique_ptr<QuitOnTerminationSignals>> QuitOnTerminationSignals::install(std::function<void()> quit,
                                                                                    std::chrono::milliseconds grace) {
  Result<Pipe> loop = makePipe();
  if (!loop) return loop.error();
  Result<Pipe> watchdog = makePipe();
  if (!watchdog) return watchdog.error();
  std::unique_ptr<QuitOnTerminationSignals> installed(
      new QuitOnTerminationSignals(std::move(loop).value(), std::move(watchdog).value(), std::move(quit), grace));
  try {
    // Started before the handlers are installed; if it fails, the thread is not joinable and the
    // destructor leaves the signals alone.
    installed->watchdogThread_ = std::thread(&QuitOnTerminationSignals::watch, installed.get());
  } catch (const std::system_error& error) {
    return Error{std::string("cannot start the signal watchdog: ") + error.what()};
  }
  // Published before sigaction, so the handler finds valid descriptors from its first run.
  loopWriteEnd = installed->loop_.writeEnd.get();
  watchdogWriteEnd = installed->watchdog_.writeEnd.get();
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &installed->previousTerm_);
  ::sigaction(SIGINT, &action, &installed->previousInt_);
  return installed;
}

QuitOnTerminationSignals::QuitOnTerminationSignals(Pipe loop, Pipe watchdog, std::function<void()> quit,
                                                   std::chrono::milliseconds grace)
    : loop_(std::move(loop)), watchdog_(std::move(watchdog)), quit_(std::move(quit)), grace_(grace) {
  notifier_ = std::make_unique<QSocketNotifier>(loop_.readEnd.get(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char bytes[64];
    // Empties the pipe, since a leftover byte would activate the notifier again; signals that
    // piled up become one quit_ call.
    while (::read(loop_.readEnd.get(), bytes, sizeof bytes) > 0) {
    }
    quit_();
  });
}

QuitOnTerminationSignals::~QuitOnTerminationSignals() {
  if (watchdogThread_.joinable()) {
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    ::sigaction(SIGINT, &previousInt_, nullptr);
    loopWriteEnd = -1;
    watchdogWriteEnd = -1;
    // Set before the byte is written, so the woken watchdog sees it and returns instead of ending
    // the process, even in the middle of the grace period.
    stopping_ = true;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(watchdog_.writeEnd.get(), &byte, 1);
    watchdogThread_.join();
  }
}

void QuitOnTerminationSignals::watch() {
  if (!waitForByte(watchdog_.readEnd.get(), -1) || stopping_) return;
  // The loop has `grace` to end the process; a second signal cuts it short.
  waitForByte(watchdog_.readEnd.get(), static_cast<int>(grace_.count()));
  // Otherwise SIGTERM (15) gives exit status 143 and SIGINT (2) gives 130.
  if (stopping_) return;
  ::_exit(128 + lastSignal);
}

}  // namespace qv::app
