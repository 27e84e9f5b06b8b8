// QVBasicView is the older form of QVCoreView: the same fill and lines, its outline snapped to the
// pixel grid, in the window's background colour by default, and with a bottom-left corner that can
// be cut off instead of rounded.
#pragma once

#include "ui_platform/QVCoreView.h"

namespace qv::ui {

class QVBasicView : public QVCoreView {
  Q_OBJECT

 public:
  explicit QVBasicView(QWidget* parent = nullptr);

  // Cuts off the bottom-left corner 15 points along each edge; counts only when neither the top
  // nor the bottom is rounded.
  bool notched() const { return notched_; }
  void setNotched(bool notched) { notched_ = notched; }

  QPainterPath backgroundPath(const QRectF& rect) const override;

 private:
  bool notched_ = false;
};

}  // namespace qv::ui
