/*
 * Gives the splitter handles that paint one centred line in the palette's Mid colour.
 */
#include "ui_platform/SplitView.h"

#include <QPainter>
#include <QSplitterHandle>

namespace qv::ui {

namespace {

class DividerHandle : public QSplitterHandle {
 public:
  using QSplitterHandle::QSplitterHandle;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A horizontal splitter sets its panes side by side, so its line is vertical; a 5-pixel handle
    // draws it at x = 2.
    if (orientation() == Qt::Horizontal) {
      const int x = width() / 2;
      painter.drawLine(x, 0, x, height());
    } else {
      const int y = height() / 2;
      painter.drawLine(0, y, width(), y);
    }
  }
};

}  // namespace

SplitView::SplitView(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
  setHandleWidth(5);
}

QSplitterHandle* SplitView::createHandle() { return new DividerHandle(orientation(), this); }

}  // namespace qv::ui
