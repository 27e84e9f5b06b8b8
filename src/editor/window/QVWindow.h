// QVWindow is the application's window class: a main window that may also let an embedded
// toolbar stand in its title area (the workspace windows allow it; where the platform cannot, the
// toolbar stays a toolbar).
#pragma once

#include <QMainWindow>

namespace qv::editor {

class QVWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit QVWindow(QWidget* parent = nullptr) : QMainWindow(parent) {}

  bool allowEmbeddedToolbar() const { return allowEmbeddedToolbar_; }
  void setAllowEmbeddedToolbar(bool allow) { allowEmbeddedToolbar_ = allow; }

 private:
  bool allowEmbeddedToolbar_ = false;
};

}  // namespace qv::editor
