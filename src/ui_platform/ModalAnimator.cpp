/*
 * Runs the presentation of a panel over a parent widget. `present` builds a background that holds
 * the panel, places both in their starting state and calls `animate`; `dismiss` calls it again
 * towards that state and has everything removed at the end. `offset_` is the shared position: the
 * slide updates it through `setOffset`, and the resize filter applies it again to the new
 * geometry.
 */
#include "ui_platform/ModalAnimator.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include "ui_platform/QVBasicView.h"

namespace qv::ui {
namespace {

// The background under a presented panel: it takes every click so none reaches the views beneath.
class ModalBackground : public QVBasicView {
 public:
  explicit ModalBackground(QWidget* parent) : QVBasicView(parent) {
    setColor(palette().color(QPalette::Dark));
  }

 protected:
  // The empty body leaves the event accepted, so Qt does not pass it to the parent.
  void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace

ModalAnimator::ModalAnimator(QWidget& parentView, QObject* parent) : QObject(parent), parentView_(parentView) {}

// A parent of 425 × 325 gives a panel of 400 × 300 at (12, 12), as the halved 25 rounds down.
QRect ModalAnimator::presentedGeometry() const {
  const QSize size = parentView_.size() - QSize(kSizeReduction, kSizeReduction);
  return {QPoint((parentView_.width() - size.width()) / 2, (parentView_.height() - size.height()) / 2), size};
}

void ModalAnimator::present(QWidget* panel) {
  background_ = new ModalBackground(&parentView_);
  background_->setGeometry(parentView_.rect());
  fade_ = new QGraphicsOpacityEffect(background_);
  fade_->setOpacity(0);
  background_->setGraphicsEffect(fade_);
  panel_ = panel;
  // setParent hides a widget, so the panel needs its own show() below.
  panel->setParent(background_);
  initialOffset_ = background_->height() / 2;
  // Placed before showing, so the panel does not flash at its final position.
  setOffset(initialOffset_);
  background_->show();
  panel->show();
  parentView_.installEventFilter(this);
  animate(1.0, 0, false);
}

void ModalAnimator::dismiss() {
  if (background_ == nullptr) return;
  animate(0.0, initialOffset_, true);
}

void ModalAnimator::animate(double opacityTo, int offsetTo, bool thenRemove) {
  auto* group = new QParallelAnimationGroup(background_);
  // Without a start value the fade begins at the effect's current opacity, as the slide begins at
  // `offset_`.
  auto* fading = new QPropertyAnimation(fade_, "opacity");
  fading->setDuration(kDurationMilliseconds);
  fading->setEndValue(opacityTo);
  group->addAnimation(fading);
  auto* sliding = new QVariantAnimation;
  sliding->setDuration(kDurationMilliseconds);
  sliding->setStartValue(offset_);
  sliding->setEndValue(offsetTo);
  connect(sliding, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setOffset(value.toInt()); });
  group->addAnimation(sliding);
  if (thenRemove) {
    connect(group, &QAbstractAnimation::finished, this, [this] {
      parentView_.removeEventFilter(this);
      // Deferred because the group emitting this signal is a child of the background; the panel,
      // also a child, goes with it.
      background_->deleteLater();
      emit dismissed();
    });
  }
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ModalAnimator::setOffset(int offset) {
  offset_ = offset;
  if (panel_ != nullptr) panel_->setGeometry(presentedGeometry().translated(0, offset));
}

bool ModalAnimator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &parentView_ && event->type() == QEvent::Resize && background_ != nullptr) {
    background_->setGeometry(parentView_.rect());
    setOffset(offset_);
  }
  // False lets the parent handle its own resize too.
  return false;
}

}  // namespace qv::ui
