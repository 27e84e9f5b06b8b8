// CommandChannelQtHost runs a CommandChannelServer on the Qt event loop of the thread that makes
// it: a QSocketNotifier for each descriptor the server waits on and a single-shot timer for its
// next deadline, so requests are served on that thread between other events.
//
// While the server handles a request, the host watches nothing: a handler that runs a nested
// event loop (a modal palette) neither re-enters the server nor spins on a ready socket; the
// watches return when the request is done. Nor does it serve while a wait of `waits` lasts (a
// clean waiting for a workflow or a script, whose turns run timers): no request runs inside that
// clean; the host looks again every `kHeldRetry`. The destructor stops watching; the server
// itself, and its socket, belong to the caller. REQUIRES: the server and `waits` outlive the host;
// one thread only.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <map>
#include <utility>

#include "client/CommandChannelServer.h"
#include "ui_platform/EventLoopWaitHook.h"

namespace qv::app {

class CommandChannelQtHost : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kHeldRetry{50};

  explicit CommandChannelQtHost(CommandChannelServer& server, const ui::EventLoopWaitHook* waits = nullptr,
                                QObject* parent = nullptr);

 private:
  void serve();
  // Makes the notifiers and the timer match what the server waits for now.
  void watch();

  CommandChannelServer& server_;
  const ui::EventLoopWaitHook* waits_;
  // Children of the host, keyed by descriptor and type: a descriptor may wait to read and to write.
  std::map<std::pair<int, QSocketNotifier::Type>, QSocketNotifier*> notifiers_;
  QTimer deadline_;
};

}  // namespace qv::app
