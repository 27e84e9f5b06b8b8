#include "ui_platform/SaveEditing.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QLineEdit>

namespace qv::ui {
namespace {

// The item view whose open editor is `widget` (an editor is a child of the view's viewport).
QAbstractItemView* editingView(QWidget* widget) {
  for (QWidget* ancestor = widget->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
    auto* view = qobject_cast<QAbstractItemView*>(ancestor->parentWidget());
    if (view != nullptr && ancestor == view->viewport()) return view;
  }
  return nullptr;
}

}  // namespace

void saveEditing(QWidget& window) {
  QWidget* focused = window.focusWidget();
  if (focused == nullptr) return;
  auto* field = qobject_cast<QLineEdit*>(focused);
  const int start = field != nullptr ? field->selectionStart() : -1;
  const int length = field != nullptr ? field->selectionLength() : 0;
  const int cursor = field != nullptr ? field->cursorPosition() : 0;
  if (QAbstractItemView* view = editingView(focused)) {
    // The view writes the model's value back into the editor, which drops its selection.
    emit view->itemDelegate()->commitData(focused);
  } else {
    focused->clearFocus();
    focused->setFocus(Qt::OtherFocusReason);
  }
  if (field == nullptr) return;
  if (start >= 0) {
    field->setSelection(start, length);
  } else {
    field->setCursorPosition(cursor);
  }
}

}  // namespace qv::ui
