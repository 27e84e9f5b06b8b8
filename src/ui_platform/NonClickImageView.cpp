#include "ui_platform/NonClickImageView.h"

#include <QMouseEvent>

#include "ui_platform/WindowBackgroundMove.h"

namespace qv::ui {

void NonClickImageView::mousePressEvent(QMouseEvent* event) {
  if (moveWindowForPress(*this, *event)) {
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);  // an image label ignores it, so it reaches the holder
}

}  // namespace qv::ui
