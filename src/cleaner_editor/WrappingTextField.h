// WrappingTextField is the multi-line entry of the parameter editors: plain text that wraps to the
// field's width, without scroll bars, whose preferred height is the height of its wrapped text, so
// that a long entry grows its row instead of scrolling.
//
// Return ends editing (the field gives up focus and emits `editingFinished`) and stores no line
// break, unless `setAcceptsReturns(true)`: then Return inserts "\n". Pasted rich text arrives as
// plain text.
#pragma once

#include <QTextEdit>

namespace qv::cleaner_editor {

class WrappingTextField : public QTextEdit {
  Q_OBJECT
 public:
  explicit WrappingTextField(QWidget* parent = nullptr);

  bool acceptsReturns() const { return acceptsReturns_; }
  void setAcceptsReturns(bool accepts) { acceptsReturns_ = accepts; }

  // The height the text needs when wrapped to `width` (frame included); at least one line
  // (minimumSizeHint).
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }
  // The preferred height at the field's current width (200 before the field was laid out).
  int intrinsicHeight() const { return heightForWidth(testAttribute(Qt::WA_Resized) ? width() : 200); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void editingFinished();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool acceptsReturns_ = false;
};

}  // namespace qv::cleaner_editor
