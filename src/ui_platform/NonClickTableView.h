// NonClickTableView is a table whose rows can move their window: in a window movable by its
// background (WindowBackgroundMove.h) a left press on it moves the window instead of selecting;
// in every other window it is a plain table.
#pragma once

#include <QTableView>

namespace qv::ui {

class NonClickTableView : public QTableView {
  Q_OBJECT

 public:
  using QTableView::QTableView;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace qv::ui
