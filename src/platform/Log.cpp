/*
 * Sends whole lines to a stream, the system log or the newest live capture, with one mutex
 * guarding the output and the captures. Live captures form a chain through `previous_`, headed by
 * `activeCapture`, which both sinks test before printing.
 */
#include "platform/Log.h"

#include <syslog.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace qv::platform {

namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

Log::Capture* activeCapture = nullptr;  // guarded by logMutex()
// Atomic because setStdoutToStderr changes it without taking the mutex.
std::atomic<bool> stdoutToStderr{false};

// Call with logMutex() held, or another thread's text could come between the line and its "\n".
void writeLine(std::FILE* stream, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

void Log::out(std::string_view line) {
  std::lock_guard lock(logMutex());
  if (activeCapture) {
    activeCapture->out_.emplace_back(line);
    return;
  }
  writeLine(stdoutToStderr ? stderr : stdout, line);
}

void Log::out(StringView line) {
  out(std::string_view(toUtf8(line)));
}

void Log::system(std::string_view line) {
  std::lock_guard lock(logMutex());
  if (activeCapture) {
    activeCapture->system_.emplace_back(line);
    return;
  }
  static std::once_flag opened;
  std::call_once(opened, [] { openlog("quorvane", LOG_PID, LOG_USER); });
  // The view need not end in a null character, which "%s" needs; the fixed format keeps a "%" in
  // the line from being read as a directive.
  std::string text(line);
  syslog(LOG_NOTICE, "%s", text.c_str());
  writeLine(stderr, line);
}

void Log::system(StringView line) {
  system(std::string_view(toUtf8(line)));
}

void Log::setStdoutToStderr(bool enabled) {
  stdoutToStderr = enabled;
}

Log::Capture::Capture() {
  std::lock_guard lock(logMutex());
  previous_ = activeCapture;
  activeCapture = this;
}

Log::Capture::~Capture() {
  std::lock_guard lock(logMutex());
  // Captures end in reverse order of their start; unlink this one wherever it sits all the same.
  if (activeCapture == this) {
    activeCapture = previous_;
    return;
  }
  // With A, B, C started in that order, ending B makes C point to A; otherwise C's end would make
  // the destroyed B active.
  for (Capture* capture = activeCapture; capture; capture = capture->previous_) {
    if (capture->previous_ == this) {
      capture->previous_ = previous_;
      return;
    }
  }
}

std::vector<std::string> Log::Capture::outLines() const {
  std::lock_guard lock(logMutex());
  return out_;
}

std::vector<std::string> Log::Capture::systemLines() const {
  std::lock_guard lock(logMutex());
  return system_;
}

}  // namespace qv::platform
