/*
 * Tracks the editor windows with an event filter on the application: show and activation events
 * move a window to the front of a list of guarded pointers. Queries walk that list in order and
 * skip destroyed and hidden windows.
 */
#include "editor/window/EditWindowRegistry.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

#include "editor/window/QVEditWindow.h"
#include "ui_platform/SharedObject.h"

namespace qv::editor {

EditWindowRegistry::EditWindowRegistry(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
  // Windows opened before: their stacking is unknown here, so the active one leads and the rest
  // follow in the application's order.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<QVEditWindow*>(widget)) windows_.emplace_back(window);
  }
  // The loop above appended the windows in the application's order; this moves the active one
  // ahead of them.
  if (auto* active = qobject_cast<QVEditWindow*>(QApplication::activeWindow())) bringToFront(*active);
}

EditWindowRegistry& EditWindowRegistry::shared() { return ui::SharedObject<EditWindowRegistry>::current("editor window registry"); }

std::vector<QVEditWindow*> EditWindowRegistry::orderedWindows() const {
  std::vector<QVEditWindow*> result;
  for (const auto& window : windows_) {
    if (window && window->isVisible()) result.push_back(window.data());
  }
  return result;
}

void EditWindowRegistry::bringToFront(QVEditWindow& window) {
  // Removing the old entry before the insert keeps a window listed once. Null entries go in the
  // same pass.
  std::erase_if(windows_, [&](const QPointer<QVEditWindow>& entry) { return !entry || entry == &window; });
  windows_.insert(windows_.begin(), &window);
}

bool EditWindowRegistry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
    if (auto* window = qobject_cast<QVEditWindow*>(watched); window != nullptr && window->isWindow()) bringToFront(*window);
  }
  // False lets the event go on to its receiver; true would swallow it.
  return false;
}

}  // namespace qv::editor
