// NonClickImageView shows an image that can move its window: in a window movable by its
// background (WindowBackgroundMove.h) a left press on it moves the window. Other presses, and all
// presses in other windows, go on to the widget that holds it.
#pragma once

#include <QLabel>

namespace qv::ui {

class NonClickImageView : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace qv::ui
