// QuitOnTerminationSignals makes SIGTERM and SIGINT end the application's event loop
// (QCoreApplication::quit), so that the process shuts down as after a normal quit: whatever is
// destroyed after the loop, the command channel's socket among it, is cleaned up.
//
// The signal handler only writes a byte to a pipe; a notifier on the loop reads it and quits.
// While the object lives it owns both signals' dispositions; the destructor restores the old ones.
// install() fails only when no pipe can be made; the signals then keep their dispositions.
// REQUIRES: a QCoreApplication; one object at a time; main thread only.
#pragma once

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>

#include <memory>

#include "client/CommandSocket.h"
#include "platform/Result.h"

namespace qv::app {

class QuitOnTerminationSignals : public QObject {
  Q_OBJECT

 public:
  static Result<std::unique_ptr<QuitOnTerminationSignals>> install();
  ~QuitOnTerminationSignals() override;

 private:
  QuitOnTerminationSignals(SocketFd readEnd, SocketFd writeEnd);

  // SocketFd owns any descriptor: here the pipe's two ends.
  SocketFd readEnd_;
  SocketFd writeEnd_;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

}  // namespace qv::app
