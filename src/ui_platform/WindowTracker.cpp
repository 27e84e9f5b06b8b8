/*
 * An event filter on the application sees window activations and records each eligible window in
 * two places: as the main window and at the front of the activation list. Both hold guarded
 * pointers, so a destroyed window reads as null. The constructor also records the window already
 * active, whose activation event came too early to be seen.
 */
#include "ui_platform/WindowTracker.h"

#include <QApplication>
#include <QEvent>

#include "ui_platform/SharedObject.h"

namespace qv::ui {

WindowTracker::WindowTracker(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && canBecomeMainWindow(*active)) noteActivated(*active);
}

WindowTracker& WindowTracker::shared() { return SharedObject<WindowTracker>::current("window tracker"); }

QWidget* WindowTracker::keyWindow() const { return QApplication::activeWindow(); }

// A hidden main window gives null, not the next window in the list. It stays remembered, so
// showing it again is enough to make it main again.
QWidget* WindowTracker::mainWindow() const { return main_ && main_->isVisible() ? main_.data() : nullptr; }

QList<QWidget*> WindowTracker::windowList() const {
  const auto listed = [](const QWidget* window) { return window->isVisible() && canBecomeMainWindow(*window); };
  QList<QWidget*> windows;
  for (const QPointer<QWidget>& window : activated_) {
    if (window != nullptr && listed(window)) windows.append(window);
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (listed(window) && !windows.contains(window)) windows.append(window);
  }
  return windows;
}

void WindowTracker::noteActivated(QWidget& window) {
  main_ = &window;
  // Removing the window before inserting it keeps entries unique: A, B, C becomes C, A, B when C
  // is activated. Destroyed windows are dropped here too.
  std::erase_if(activated_, [&window](const QPointer<QWidget>& seen) { return seen == nullptr || seen == &window; });
  activated_.insert(activated_.begin(), &window);
}

bool WindowTracker::canBecomeMainWindow(const QWidget& window) {
  if (!window.isWindow()) return false;
  switch (window.windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
      return false;
    default:
      return true;
  }
}

bool WindowTracker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    if (canBecomeMainWindow(*window)) noteActivated(*window);
  }
  return false;
}

}  // namespace qv::ui
