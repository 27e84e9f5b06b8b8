// WindowFade fades windows in and out with a 0.1 s tick, or out and back in after raising them above
// other windows (or lowering them again).
//
// A window has at most one fade; any request cancels the running one first. The fade counts its own
// steps, since a window keeps its opacity only to 1/255. The opacity is kept even where there is no
// compositor to show it. Main thread only.
#pragma once

#include <QWidget>

namespace qv::ui {

class WindowFade {
 public:
  static constexpr int kTickMilliseconds = 100;

  // Opacity 0, shows the window, then 0.1 / seconds more each tick up to exactly 1.
  static void fadeIn(QWidget& window, double seconds);
  // Opacity 1, then 0.1 / seconds less each tick; at 0 the window is hidden and its opacity set
  // back to 1 for its next showing.
  static void fadeOut(QWidget& window, double seconds);
  // Fades out in half the time, sets whether the window stays on top of others, then fades back in
  // at the same pace.
  static void fadeToLevel(QWidget& window, bool staysOnTop, double seconds);

  // Runs one tick of the window's fade now, as its timer would; false when it has none.
  static bool step(QWidget& window);
  static bool isFading(const QWidget& window);
};

}  // namespace qv::ui
