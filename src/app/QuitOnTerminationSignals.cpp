#include "app/QuitOnTerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <utility>
#include <string>

namespace qv::app {

namespace {

volatile sig_atomic_t signalWriteEnd = -1;

void onTerminationSignal(int) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up: losing this byte loses nothing.
  [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

Result<std::unique_ptr<QuitOnTerminationSignals>> QuitOnTerminationSignals::install() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    return Error{std::string("cannot make the signal pipe: ") + std::strerror(errno)};
  }
  return std::unique_ptr<QuitOnTerminationSignals>(new QuitOnTerminationSignals(SocketFd(ends[0]), SocketFd(ends[1])));
}

QuitOnTerminationSignals::QuitOnTerminationSignals(SocketFd readEnd, SocketFd writeEnd)
    : readEnd_(std::move(readEnd)), writeEnd_(std::move(writeEnd)) {
  signalWriteEnd = writeEnd_.get();
  notifier_ = std::make_unique<QSocketNotifier>(readEnd_.get(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char bytes[64];
    while (::read(readEnd_.get(), bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, &previousTerm_);
  ::sigaction(SIGINT, &action, &previousInt_);
}

QuitOnTerminationSignals::~QuitOnTerminationSignals() {
  ::sigaction(SIGTERM, &previousTerm_, nullptr);
  ::sigaction(SIGINT, &previousInt_, nullptr);
  signalWriteEnd = -1;
}

}  // namespace qv::app
