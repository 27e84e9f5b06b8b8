// QVCustomCloseWindow closes on Ctrl+W (exactly, no other modifier) when `closeWithKeyboard` is on,
// even without a close button or menu item. The close goes through close(), so closeEvent may refuse.
#pragma once

#include <QWidget>

namespace qv::ui {

class QVCustomCloseWindow : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  bool closeWithKeyboard() const { return closeWithKeyboard_; }
  void setCloseWithKeyboard(bool on) { closeWithKeyboard_ = on; }

 protected:
  bool event(QEvent* event) override;

 private:
  bool closeWithKeyboard_ = false;
};

}  // namespace qv::ui
