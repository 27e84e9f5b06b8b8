// Windows that a press on their background moves, the way a press on the title bar does. Controls
// that let a press move the window (NonClickTableView, NonClickImageView) ask through
// `moveWindowForPress`; it does anything only in a window set movable by its background, which no
// window is until it says so.
//
// Main thread only.
#pragma once

#include <QWidget>
#include <functional>

class QMouseEvent;
class QWindow;

namespace qv::ui {

void setMovableByWindowBackground(QWidget& window, bool movable);
// Whether the window of `widget` is movable by its background.
bool isMovableByWindowBackground(const QWidget& widget);

// For a left-button press on `widget`: when its window is movable by its background, asks the
// window system to move the window with the pointer. True when the window system took the move
// over; the press is then the window's and the widget should not act on it. False for other
// buttons, other windows, and where the window system cannot move windows (offscreen, some
// Wayland compositors).
bool moveWindowForPress(QWidget& widget, const QMouseEvent& press);

// What asks the window system to move a window (QWindow::startSystemMove unless replaced); tests
// replace it, since offscreen windows cannot move. Answers the one it replaces.
using WindowMover = std::function<bool(QWindow&)>;
WindowMover setWindowMover(WindowMover mover);

}  // namespace qv::ui
