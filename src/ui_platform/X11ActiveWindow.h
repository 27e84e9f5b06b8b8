// X11ActiveWindow is the window the window manager calls active, remembered so that it can be made
// active again later: the pick palette gives the focus back to whatever was in front before it
// opened. It speaks the window manager's protocol on the root window (EWMH: the _NET_ACTIVE_WINDOW
// property, listed in _NET_SUPPORTED, and the _NET_ACTIVE_WINDOW request).
//
// What callers may rely on:
//  - Off X11 (Wayland, offscreen), in a build without xcb, or under a window manager that does not
//    list _NET_ACTIVE_WINDOW, every call does nothing and fails with a message saying which.
//  - `activate` only asks: the window manager decides, and ignores a window that has gone since.
//
// REQUIRES: a QGuiApplication. Main thread only.
#pragma once

#include <cstdint>

#include "platform/Result.h"

namespace qv::ui {

class X11ActiveWindow {
 public:
  using WindowId = std::uint32_t;

  // The window active now; fails when there is none or it cannot be known (see above).
  static Result<X11ActiveWindow> current();

  // Asks the window manager to activate the window, the way a pager or taskbar asks (source
  // indication 2), so that it is not refused as an application stealing the focus.
  Result<void> activate() const;

  WindowId window() const { return window_; }

 private:
  explicit X11ActiveWindow(WindowId window) : window_(window) {}

  WindowId window_;
};

}  // namespace qv::ui
