/*
 * The permission to move is a dynamic property on the top-level window, so a widget at any depth
 * finds it through window(), and a window that never set it reads as false.
 */
#include "ui_platform/WindowBackgroundMove.h"

#include <QMouseEvent>
#include <QWindow>

namespace qv::ui {
namespace {

constexpr char MovableProperty[] = "movableByWindowBackground";

WindowMover& mover() {
  static WindowMover current = [](QWindow& window) { return window.startSystemMove(); };
  return current;
}

}  // namespace

void setMovableByWindowBackground(QWidget& window, bool movable) { window.window()->setProperty(MovableProperty, movable); }

bool isMovableByWindowBackground(const QWidget& widget) { return widget.window()->property(MovableProperty).toBool(); }

bool moveWindowForPress(QWidget& widget, const QMouseEvent& press) {
  if (press.button() != Qt::LeftButton || !isMovableByWindowBackground(widget)) return false;
  QWindow* window = widget.window()->windowHandle();
  // The handle is null until the native window exists, and an empty mover counts as a refusal, so
  // the press stays with the widget.
  return window != nullptr && mover() && mover()(*window);
}

WindowMover setWindowMover(WindowMover replacement) { return std::exchange(mover(), std::move(replacement)); }

}  // namespace qv::ui
