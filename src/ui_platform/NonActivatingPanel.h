// NonActivatingPanel is a tool window that never takes focus: showing or clicking it leaves the
// active window active. How far this holds depends on the window manager.
#pragma once

#include <QWidget>

namespace qv::ui {

class NonActivatingPanel : public QWidget {
  Q_OBJECT

 public:
  explicit NonActivatingPanel(QWidget* parent = nullptr)
      : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
  }
};

}  // namespace qv::ui
