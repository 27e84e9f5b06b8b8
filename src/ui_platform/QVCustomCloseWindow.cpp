#include "ui_platform/QVCustomCloseWindow.h"

#include <QKeyEvent>

namespace qv::ui {

bool QVCustomCloseWindow::event(QEvent* event) {
  const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  if (closeWithKeyboard_ && isKey) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_W && key->modifiers() == Qt::ControlModifier) {
      event->accept();
      // A ShortcutOverride is followed by the key press itself; close once, on the press.
      if (event->type() == QEvent::KeyPress) close();
      return true;
    }
  }
  return QWidget::event(event);
}

}  // namespace qv::ui
