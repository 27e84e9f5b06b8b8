// QVNavigationController shows one page of a stack of pages at a time, filling its own area, and
// replaces the shown page either at once or with a slide made from snapshots of both pages.
//
// The first page is the root; it is never popped. Pages on the stack are children of the controller
// and live as long as they stay on it; a page leaves only through `pop`, `popTo` or `popToRoot`, which
// hand it back to the caller. During a slide neither live page moves: two labels holding snapshots do,
// and the destination page is put in place when the slide ends.
//
// `willShow` is emitted at the start of every change of the shown page, before any widget moves;
// `didShow` when the new page is in place (before the call returns for AnimationStyle::None, at the
// end of the slide otherwise). `animated` is true for every style but None.
//
// Main thread only.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qv::ui {

class QVNavigationController : public QWidget {
  Q_OBJECT

 public:
  enum class Operation { None = 0, Push = 1, Pop = 2 };
  enum class AnimationStyle { None = 0, SlideLeft = 1, SlideRight = 2, SlideUp = 3, SlideDown = 4 };

  // The style for a raw value; nothing for a value out of range.
  static std::optional<AnimationStyle> animationStyleFromRaw(int raw);
  // None when not animated; SlideLeft for a push and SlideRight for any other operation.
  static AnimationStyle animationStyle(bool animated, Operation operation);
  // The controller that accepted `page` in a push, or null.
  static QVNavigationController* of(const QWidget* page);

  // Takes `root` as the only page, filling this controller. REQUIRES: root is not null.
  explicit QVNavigationController(QWidget* root, QWidget* parent = nullptr);

  // Ignored while isAnimating(): returns false and leaves `page` and the stack untouched. Otherwise
  // the controller takes ownership of `page`, shows it on top and returns true. REQUIRES: page is
  // not null and not on the stack.
  bool push(QWidget* page, AnimationStyle style);
  bool push(QWidget* page, bool animated) { return push(page, animationStyle(animated, Operation::Push)); }

  // Removes the top page and hands it to the caller; nothing with the root alone.
  std::unique_ptr<QWidget> pop(AnimationStyle style);
  // Shows `page` and hands the pages above it to the caller, top last; empty (and nothing happens)
  // when `page` is the top or not on the stack.
  std::vector<std::unique_ptr<QWidget>> popTo(QWidget* page, AnimationStyle style);
  std::vector<std::unique_ptr<QWidget>> popToRoot(AnimationStyle style) { return popTo(rootViewController(), style); }

  const QList<QWidget*>& viewControllers() const { return pages_; }
  QWidget* topViewController() const { return pages_.last(); }
  QWidget* rootViewController() const { return pages_.first(); }

  // True from the start of a slide until animationDuration() later.
  bool isAnimating() const { return animating_; }
  int animationDuration() const { return animationDurationMs_; }  // milliseconds
  void setAnimationDuration(int milliseconds) { animationDurationMs_ = milliseconds; }

  // When on, every accepted push logs the stack's page names.
  bool debugLog() const { return debugLog_; }
  void setDebugLog(bool on) { debugLog_ = on; }

 signals:
  void willShow(QWidget* page, bool animated);
  void didShow(QWidget* page, bool animated);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void transition(QWidget* from, QWidget* to, AnimationStyle style);
  void slide(QWidget* from, QWidget* to, AnimationStyle style);
  std::unique_ptr<QWidget> release(QWidget* page);
  void logStack() const;

  QList<QWidget*> pages_;
  QPointer<QWidget> sliding_;  // the destination page while a slide runs
  int animationDurationMs_ = 300;
  bool animating_ = false;
  bool debugLog_ = false;
};

}  // namespace qv::ui
