/*
 * A plain-text field that grows in height with its wrapped text instead of scrolling. Each content
 * change asks the layout to measure again, and the layout then gets the height from
 * `heightForWidth`. Editing ends when focus leaves, which is also how Return ends it unless
 * returns are accepted as text.
 */
#include "cleaner_editor/WrappingTextField.h"

#include <QKeyEvent>
#include <QTextDocument>
#include <cmath>
#include <memory>

namespace qv::cleaner_editor {

WrappingTextField::WrappingTextField(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Without this flag a layout would not call `heightForWidth`, and wrapped lines would not add
  // height.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(document(), &QTextDocument::contentsChanged, this, &QWidget::updateGeometry);
}

int WrappingTextField::heightForWidth(int width) const {
  // Measured on a copy so that asking for another width leaves the shown layout alone.
  const std::unique_ptr<QTextDocument> measured(document()->clone());
  const int frame = 2 * frameWidth();
  // The frame takes its share on both sides: with a frame width of 1, a width of 200 leaves 198
  // for text. The floor of 1 keeps the text width positive, since a negative one would turn
  // wrapping off.
  measured->setTextWidth(std::max(1, width - frame));
  return std::max(minimumSizeHint().height(), frame + static_cast<int>(std::ceil(measured->size().height())));
}

QSize WrappingTextField::sizeHint() const {
  return {200, intrinsicHeight()};
}

QSize WrappingTextField::minimumSizeHint() const {
  return {60, 2 * frameWidth() + fontMetrics().lineSpacing() + static_cast<int>(2 * document()->documentMargin())};
}

void WrappingTextField::keyPressEvent(QKeyEvent* event) {
  const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!isReturn) return QTextEdit::keyPressEvent(event);
  if (acceptsReturns_) {
    textCursor().insertText(QStringLiteral("\n"));
    updateGeometry();
  } else {
    clearFocus();  // ends editing through focusOutEvent
  }
  // Marks Return as handled, so it does not travel on to a parent such as a dialog with a default
  // button.
  event->accept();
}

// Emits on every loss of focus, whether or not the text changed, so receivers must compare if they
// care.
void WrappingTextField::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  emit editingFinished();
}

}  // namespace qv::cleaner_editor
