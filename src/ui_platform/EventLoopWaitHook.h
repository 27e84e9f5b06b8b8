// EventLoopWaitHook keeps the application alive while the main thread waits for an outside program
// or a script (platform/WaitHook.h): each turn runs the pending events for a moment, so windows
// repaint and follow resizes, and Escape asks the running work to stop.
//
// While a wait lasts the user's input goes nowhere else: keys, mouse clicks, wheel turns, shortcuts
// and window closes are held back from every window, so no menu, button or second clean starts
// inside the first; the command channel's sockets wait for the next turn of the real loop; the
// cursor shows the application is busy. Escape (pressed anywhere in the application) is the one
// key that counts: the wait's next turn answers false.
//
// Waits on other threads pass through untouched: their turns process nothing and never stop.
// The object lives on the main thread.
#pragma once

#include <QObject>

#include "platform/WaitHook.h"

namespace qv::ui {

class EventLoopWaitHook final : public QObject, public platform::WaitHook {
  Q_OBJECT
 public:
  // How long one turn may spend on pending events.
  static constexpr int kTurnMilliseconds = 20;

  explicit EventLoopWaitHook(QObject* parent = nullptr);

  void waitStarted() override;
  bool keepWaiting() override;
  void waitEnded() override;

  bool isWaiting() const { return depth_ > 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static bool onMainThread();

  int depth_ = 0;
  bool stopAsked_ = false;
};

}  // namespace qv::ui
