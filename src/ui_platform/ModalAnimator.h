// ModalAnimator presents a panel inside another widget instead of in a window of its own: a
// background that swallows clicks covers the whole parent and fades in, and the panel, 25 pixels
// smaller than the background each way and centred on it, slides up into place from half a
// background height below. Dismissal reverses both and then deletes the background and the panel.
// While presented, the background and panel follow the parent's size.
//
// One animator serves one presentation and its dismissal. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace qv::ui {

class ModalAnimator : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDurationMilliseconds = 250;
  static constexpr int kSizeReduction = 25;

  // REQUIRES: parentView outlives the presentation.
  explicit ModalAnimator(QWidget& parentView, QObject* parent = nullptr);

  // Takes ownership of `panel` and presents it. REQUIRES: nothing is presented yet.
  void present(QWidget* panel);
  // Slides the panel away and then deletes it with the background. Does nothing unless presented.
  void dismiss();

  QWidget* background() const { return background_; }
  // The panel's frame when presented, for the parent's current size.
  QRect presentedGeometry() const;

 signals:
  void dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void animate(double opacityTo, int offsetTo, bool thenRemove);
  void setOffset(int offset);

  QWidget& parentView_;
  QPointer<QWidget> background_;
  QPointer<QWidget> panel_;
  QGraphicsOpacityEffect* fade_ = nullptr;
  int offset_ = 0;
  int initialOffset_ = 0;
};

}  // namespace qv::ui
