// QVTextField is the text field of find and replace texts: it colours its own text with a
// RegexSyntaxHighlighter after every change and shows pattern tokens as pills
// (QVExpressionFieldCell).
//
// Field style: 0 colours the text as a plain pattern, 1 as a find text, 2 as a replacement (1 and 2
// as regular-expression syntax while `useRegexSyntax` is on), any other style shows it uncoloured.
// Return emits returnPressed() instead of breaking the line; Ctrl+Space emits
// insertPopoverRequested(), for the owner to open the insert popover on this field.
//
// Size: the text wraps to the field's width (anywhere, since patterns seldom have spaces) and the
// field's preferred height is that of its wrapped text, from one line up to kMaxLines lines; a
// longer text scrolls. Its size hint is its parent's width and that height at the field's own
// width (at the parent's before the field was laid out); layouts that honour height for width let
// the field's row grow with a long pattern.
#pragma once

#include <QTextEdit>

#include "editor/findfield/QVExpressionFieldCell.h"
#include "editor/findfield/RegexSyntaxHighlighter.h"

namespace qv::editor {

class QVTextField : public QTextEdit {
  Q_OBJECT
 public:
  explicit QVTextField(QWidget* parent = nullptr);

  int fieldStyle() const { return fieldStyle_; }
  void setFieldStyle(int style);
  bool useRegexSyntax() const { return highlighter_->useRegexSyntax(); }
  void setUseRegexSyntax(bool useRegexSyntax) { highlighter_->setUseRegexSyntax(useRegexSyntax); }

  // The text as shown: U+FFFC for each token.
  QString stringValue() const;
  void setStringValue(const QString& text);
  // The text with every token written as its regular expression: what the field searches for.
  String patternString() const { return cell_->patternString(); }
  void insertTextToken(const QVTextToken& token) { cell_->insertTextToken(token); }
  const QVExpressionFieldCell& cell() const { return *cell_; }

  static constexpr int kMaxLines = 6;

  // The height the text needs when wrapped to `width` (frame included), within one and kMaxLines
  // lines.
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void returnPressed();
  void insertPopoverRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int heightOfLines(int lines) const;

  int fieldStyle_ = 0;
  RegexSyntaxHighlighter* highlighter_;
  QVExpressionFieldCell* cell_;
};

// The find field of find panes: field style 1.
class QVFindTextField : public QVTextField {
  Q_OBJECT
 public:
  explicit QVFindTextField(QWidget* parent = nullptr) : QVTextField(parent) { setFieldStyle(1); }
};

// The replace field of find panes: field style 2.
class QVReplaceTextField : public QVTextField {
  Q_OBJECT
 public:
  explicit QVReplaceTextField(QWidget* parent = nullptr) : QVTextField(parent) { setFieldStyle(2); }
};

// The token field of find editors: uncoloured, in a monospace font at 14 points ("Menlo", which
// fontconfig maps to the installed monospace font).
class QVExpressionField : public QVTextField {
  Q_OBJECT
 public:
  explicit QVExpressionField(QWidget* parent = nullptr);
};

}  // namespace qv::editor
