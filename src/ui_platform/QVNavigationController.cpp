/*
 * Keeps the pages in a list whose last entry is the shown one, and sends each change of page
 * through transition, which swaps at once or hands over to slide. A slide animates two snapshot
 * labels while the live pages are hidden or held back, and its finish handler puts the destination
 * in place. Popped pages go through release, which ends the controller's ownership. Two separate
 * states cover a running slide: sliding_ holds off resizing, animating_ makes push refuse.
 */
#include "ui_platform/QVNavigationController.h"

#include <QDebug>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace qv::ui {
namespace {

constexpr const char* kControllerProperty = "qvNavigationController";

// Grabbing renders the widget even while it is hidden, which is how a page not yet shown can slide
// in. The label needs its own show() because a child added to a visible parent starts hidden.
QLabel* snapshotLabel(QWidget* page, const QRect& frame, QWidget* container) {
  auto* label = new QLabel(container);
  label->setPixmap(page->grab());
  label->setGeometry(frame);
  label->show();
  return label;
}

// No start value is set, so the animation begins at the geometry the widget has when it starts.
// The group it is added to takes ownership of it.
QPropertyAnimation* moveAnimation(QWidget* widget, const QRect& to, int durationMs) {
  auto* animation = new QPropertyAnimation(widget, "geometry");
  animation->setDuration(durationMs);
  animation->setEndValue(to);
  return animation;
}

}  // namespace

// The check relies on the styles being numbered without gaps and SlideDown being the last: 4 gives
// SlideDown, while 5 and -1 give nothing.
std::optional<QVNavigationController::AnimationStyle> QVNavigationController::animationStyleFromRaw(int raw) {
  if (raw < 0 || raw > static_cast<int>(AnimationStyle::SlideDown)) return std::nullopt;
  return static_cast<AnimationStyle>(raw);
}

QVNavigationController::AnimationStyle QVNavigationController::animationStyle(bool animated, Operation operation) {
  if (!animated) return AnimationStyle::None;
  return operation == Operation::Push ? AnimationStyle::SlideLeft : AnimationStyle::SlideRight;
}

// A page without the property yields a null pointer, and the cast passes that on. The root is not
// tagged by the constructor, so it answers null too.
QVNavigationController* QVNavigationController::of(const QWidget* page) {
  return qobject_cast<QVNavigationController*>(page->property(kControllerProperty).value<QObject*>());
}

QVNavigationController::QVNavigationController(QWidget* root, QWidget* parent) : QWidget(parent) {
  pages_.append(root);
  root->setParent(this);
  root->setGeometry(rect());
  // Changing the parent hides a widget, so it must be shown again.
  root->show();
}

bool QVNavigationController::push(QWidget* page, AnimationStyle style) {
  if (animating_) return false;
  page->setProperty(kControllerProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  page->setParent(this);
  page->hide();
  // Read before the append, since the top page is simply the last in the list.
  QWidget* from = topViewController();
  pages_.append(page);
  transition(from, page, style);
  if (debugLog_) logStack();
  return true;
}

// The page leaves the list first, so the new top is the destination. It is released only after the
// transition, because a slide still has to take its snapshot. Unlike push, this does not look at
// animating_.
std::unique_ptr<QWidget> QVNavigationController::pop(AnimationStyle style) {
  if (pages_.size() < 2) return nullptr;
  QWidget* from = pages_.takeLast();
  transition(from, topViewController(), style);
  return release(from);
}

std::vector<std::unique_ptr<QWidget>> QVNavigationController::popTo(QWidget* page, AnimationStyle style) {
  const qsizetype index = pages_.indexOf(page);
  if (index < 0 || page == topViewController()) return {};
  transition(topViewController(), page, style);
  std::vector<std::unique_ptr<QWidget>> removed;
  // Pages are handed back from the lowest up: with A, B, C, D on the stack, going to B returns C,
  // then D.
  for (QWidget* above : pages_.mid(index + 1)) removed.push_back(release(above));
  pages_.resize(index + 1);
  return removed;
}

void QVNavigationController::resizeEvent(QResizeEvent*) {
  // During a slide the finish handler sets the destination to the size the controller has by then,
  // so nothing is resized here.
  if (sliding_ == nullptr) topViewController()->setGeometry(rect());
}

void QVNavigationController::transition(QWidget* from, QWidget* to, AnimationStyle style) {
  const bool animated = style != AnimationStyle::None;
  emit willShow(to, animated);
  if (!animated) {
    from->hide();
    to->setGeometry(rect());
    to->show();
    emit didShow(to, false);
    return;
  }
  slide(from, to, style);
}

void QVNavigationController::slide(QWidget* from, QWidget* to, AnimationStyle style) {
  // Qt's y grows downwards: SlideUp moves the old page up and brings the new one in from below.
  const QRect bounds = rect();
  const int w = bounds.width();
  const int h = bounds.height();
  QPoint outgoingEnd;
  QPoint incomingStart;
  // Both labels travel one full width or height, so they stay edge to edge. At a width of 400,
  // SlideLeft takes the old page from x 0 to -400 and the new one from 400 to 0.
  switch (style) {
    case AnimationStyle::SlideLeft: outgoingEnd = {-w, 0}; incomingStart = {w, 0}; break;
    case AnimationStyle::SlideRight: outgoingEnd = {w, 0}; incomingStart = {-w, 0}; break;
    case AnimationStyle::SlideUp: outgoingEnd = {0, -h}; incomingStart = {0, h}; break;
    case AnimationStyle::SlideDown: outgoingEnd = {0, h}; incomingStart = {0, -h}; break;
    case AnimationStyle::None: break;
  }
  // The page must have its final size before the grab, or the snapshot would show a different
  // layout.
  to->setGeometry(bounds);
  QLabel* outgoing = snapshotLabel(from, bounds, this);
  QLabel* incoming = snapshotLabel(to, QRect(incomingStart, bounds.size()), this);
  from->hide();
  sliding_ = to;

  auto* group = new QParallelAnimationGroup(this);
  group->addAnimation(moveAnimation(outgoing, QRect(outgoingEnd, bounds.size()), animationDurationMs_));
  group->addAnimation(moveAnimation(incoming, bounds, animationDurationMs_));
  // A pop during the slide may already have handed the page back, and its owner deleted it.
  connect(group, &QAbstractAnimation::finished, this, [this, page = QPointer<QWidget>(to), outgoing, incoming, group] {
    delete outgoing;
    delete incoming;
    group->deleteLater();
    // A newer slide may have put its own destination here, and that one must stay.
    if (sliding_ == page) sliding_.clear();
    if (page == nullptr) return;
    // A page popped meanwhile has no parent, and showing it would open it as a window of its own.
    if (page->parentWidget() == this) {
      page->setGeometry(rect());
      page->show();
    }
    emit didShow(page, true);
  });
  group->start();

  animating_ = true;
  QTimer::singleShot(animationDurationMs_, this, [this] { animating_ = false; });
}

// Detaching from the parent must come before the unique_ptr takes over, otherwise both would
// delete the page. Clearing the property makes of() answer null again.
std::unique_ptr<QWidget> QVNavigationController::release(QWidget* page) {
  page->hide();
  page->setParent(nullptr);
  page->setProperty(kControllerProperty, QVariant());
  return std::unique_ptr<QWidget>(page);
}

void QVNavigationController::logStack() const {
  QStringList names;
  for (const QWidget* page : pages_) names << (page->objectName().isEmpty() ? page->metaObject()->className() : page->objectName());
  qInfo().noquote() << "QVNavigationController stack:" << names.join(QStringLiteral(", "));
}

}  // namespace qv::ui
