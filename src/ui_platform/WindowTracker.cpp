#include "ui_platform/WindowTracker.h"

#include <QApplication>
#include <QEvent>

namespace qv::ui {

WindowTracker::WindowTracker(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && canBecomeMainWindow(*active)) main_ = active;
}

WindowTracker& WindowTracker::shared() {
  static WindowTracker* tracker = new WindowTracker(qApp);
  return *tracker;
}

QWidget* WindowTracker::keyWindow() const { return QApplication::activeWindow(); }

QWidget* WindowTracker::mainWindow() const { return main_ && main_->isVisible() ? main_.data() : nullptr; }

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
    if (canBecomeMainWindow(*window)) main_ = window;
  }
  return false;
}

}  // namespace qv::ui
