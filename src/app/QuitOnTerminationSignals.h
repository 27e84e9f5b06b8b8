// QuitOnTerminationSignals ends the application on SIGTERM and SIGINT. Nobody is there to answer a
// question then, so the first signal runs `quit` on the event loop, which ends the loop without
// asking anything (the application keeps its unsaved documents for recovery and leaves
// QApplication::exec; what is destroyed after the loop, the command channel's socket among it,
// is cleaned up as after a normal quit).
//
// A loop too busy to notice must not keep the process alive: when the object still lives `grace`
// after the first signal, or at a second signal, a watchdog thread ends the process with
// _exit(128 + the signal's number). Only what was written before stays then: the recovery records
// the autosave keeps (DocumentAutosaver.h), the library as last saved. The watchdog touches no
// state of the main thread, which may be anywhere in its work.
//
// The signal handler only writes a byte to a pipe for the loop and one for the watchdog. While the
// object lives it owns both signals' dispositions; the destructor stops the watchdog and restores
// the old dispositions. install() fails only when no pipe or thread can be made; the signals then
// keep their dispositions.
// REQUIRES: a QCoreApplication; one object at a time; main thread only.
#pragma once

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "client/CommandSocket.h"
#include "platform/Result.h"

namespace qv::app {

class QuitOnTerminationSignals : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds defaultGrace{5000};

  static Result<std::unique_ptr<QuitOnTerminationSignals>> install(std::function<void()> quit,
                                                                     std::chrono::milliseconds grace = defaultGrace);
  ~QuitOnTerminationSignals() override;

 private:
  struct Pipe {
    SocketFd readEnd;
    SocketFd writeEnd;
  };
  static Result<Pipe> makePipe();

  QuitOnTerminationSignals(Pipe loop, Pipe watchdog, std::function<void()> quit, std::chrono::milliseconds grace);
  void watch();

  // SocketFd owns any descriptor: here the pipes' ends.
  Pipe loop_;
  Pipe watchdog_;
  std::function<void()> quit_;
  std::chrono::milliseconds grace_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::atomic<bool> stopping_ = false;
  std::thread watchdogThread_;
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

}  // namespace qv::app
