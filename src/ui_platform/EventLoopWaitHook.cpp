/*
 * Runs short turns of the event loop during a wait, while an application-wide event filter
 * swallows user input. waitStarted and waitEnded must come in pairs; they may nest, and only the
 * outermost pair installs and removes the filter and the busy cursor. The filter notes Escape in
 * stopAsked_, which keepWaiting reports to the waiting code.
 */
#include "ui_platform/EventLoopWaitHook.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>

namespace qv::ui {
namespace {

// Shortcuts reach actions as events of their own, so holding back key presses alone would still
// let them run. Paint, resize and timer events fall to the default and pass.
bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

EventLoopWaitHook::EventLoopWaitHook(QObject* parent) : QObject(parent) {}

bool EventLoopWaitHook::onMainThread() {
  return QCoreApplication::instance() != nullptr && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void EventLoopWaitHook::waitStarted() {
  // The thread test comes first so that other threads never touch depth_. A nested wait only
  // counts up and keeps an Escape already pressed.
  if (!onMainThread() || depth_++ > 0) return;
  stopAsked_ = false;
  QCoreApplication::instance()->installEventFilter(this);
  QApplication::setOverrideCursor(Qt::BusyCursor);
}

bool EventLoopWaitHook::keepWaiting() {
  if (!onMainThread() || depth_ == 0) return true;
  // The filter runs inside this call on the same thread, so stopAsked_ needs no lock.
  QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, kTurnMilliseconds);
  return !stopAsked_;
}

void EventLoopWaitHook::waitEnded() {
  // After two starts, the first end brings depth_ from 2 to 1 and returns; the second reaches 0
  // and cleans up.
  if (!onMainThread() || depth_ == 0 || --depth_ > 0) return;
  QCoreApplication::instance()->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
}

bool EventLoopWaitHook::eventFilter(QObject* watched, QEvent* event) {
  // A close the window manager asks for is the user's; one the running work makes is its own.
  const bool userClose = event->type() == QEvent::Close && event->spontaneous();
  if (!userClose && !isUserInput(event->type())) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) stopAsked_ = true;
  event->ignore();  // a close that is held back leaves the window open
  return true;
}

}  // namespace qv::ui
