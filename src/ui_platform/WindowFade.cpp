#include "ui_platform/WindowFade.h"

#include <QHash>
#include <QTimer>
#include <optional>

namespace qv::ui {
namespace {

struct Fade {
  QTimer* timer = nullptr;  // child of the window: gone with it
  double stepSize = 0;
  int ticks = 0;  // since the current half began: n × step stays exact where a running sum would drift
  bool fadingIn = false;
  std::optional<bool> staysOnTop;  // the level to switch to between fading out and in
};

QHash<const QWidget*, Fade>& fades() {
  static QHash<const QWidget*, Fade> table;
  return table;
}

void stop(QWidget& window) {
  const auto found = fades().find(&window);
  if (found == fades().end()) return;
  found->timer->stop();
  found->timer->deleteLater();  // it may be the timer whose tick is running
  fades().erase(found);
}

void start(QWidget& window, double stepSize, bool fadingIn, std::optional<bool> staysOnTop) {
  stop(window);
  auto* timer = new QTimer(&window);
  timer->setInterval(WindowFade::kTickMilliseconds);
  QObject::connect(timer, &QTimer::timeout, &window, [&window] { WindowFade::step(window); });
  QObject::connect(timer, &QObject::destroyed, [key = &window, timer] {
    const auto found = fades().find(key);
    if (found != fades().end() && found->timer == timer) fades().erase(found);
  });
  fades().insert(&window, Fade{timer, stepSize, 0, fadingIn, staysOnTop});
  timer->start();
}

}  // namespace

void WindowFade::fadeIn(QWidget& window, double seconds) {
  stop(window);
  window.setWindowOpacity(0);
  window.show();
  window.raise();
  start(window, 0.1 / seconds, true, std::nullopt);
}

void WindowFade::fadeOut(QWidget& window, double seconds) {
  stop(window);
  window.setWindowOpacity(1);
  start(window, 0.1 / seconds, false, std::nullopt);
}

void WindowFade::fadeToLevel(QWidget& window, bool staysOnTop, double seconds) {
  stop(window);
  window.setWindowOpacity(1);
  start(window, 0.1 / (seconds / 2), false, staysOnTop);
}

bool WindowFade::step(QWidget& window) {
  const auto found = fades().find(&window);
  if (found == fades().end()) return false;
  Fade& fade = *found;
  ++fade.ticks;
  if (fade.fadingIn) {
    const double opacity = fade.ticks * fade.stepSize;
    if (opacity >= 1) {
      stop(window);
      window.setWindowOpacity(1);
    } else {
      window.setWindowOpacity(opacity);
    }
    return true;
  }
  const double opacity = 1 - fade.ticks * fade.stepSize;
  if (opacity > 0) {
    window.setWindowOpacity(opacity);
    return true;
  }
  if (fade.staysOnTop) {
    fade.fadingIn = true;
    fade.ticks = 0;
    const bool onTop = *fade.staysOnTop;
    fade.staysOnTop.reset();
    window.setWindowOpacity(0);
    // Changing a window's flags hides it; show it again at its new level.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.show();
  } else {
    stop(window);
    window.hide();
    window.setWindowOpacity(1);
  }
  return true;
}

bool WindowFade::isFading(const QWidget& window) { return fades().contains(&window); }

}  // namespace qv::ui
