// TextInspectorBar is the format bar above a rich text: font family and size, bold, italic,
// underline, text colour, alignment and line spacing.
//
// What callers may rely on:
//  - The controls show the formats of the insertion point (what is typed next) or of the start of
//    the selection, after every move of the cursor and every change of the formats.
//  - A change made in a control applies to the selected text, or, with nothing selected, to what
//    is typed next; alignment and line spacing apply to every paragraph the selection touches.
//    Each change is one undoable step of the text view.
//  - A change that the text view refuses (read-only) changes nothing.
//
// Main thread only. REQUIRES: the text view outlives the bar.
#pragma once

#include <QWidget>

#include <vector>

class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace qv::ui {
class SPColorWell;
}

namespace qv::editor {

class TextInspectorBar : public QWidget {
  Q_OBJECT

 public:
  // The line spacings offered, as multiples of the single line.
  static const std::vector<double>& lineSpacings();

  explicit TextInspectorBar(QTextEdit& textView, QWidget* parent = nullptr);

  QFontComboBox& fontFamilyBox() const { return *fontFamily_; }
  QComboBox& fontSizeBox() const { return *fontSize_; }
  QToolButton& boldButton() const { return *bold_; }
  QToolButton& italicButton() const { return *italic_; }
  QToolButton& underlineButton() const { return *underline_; }
  ui::SPColorWell& textColorWell() const { return *textColor_; }
  // The buttons of left, centred, right and justified alignment, in that order.
  QToolButton& alignmentButton(Qt::Alignment alignment) const;
  QComboBox& lineSpacingBox() const { return *lineSpacing_; }

 public slots:
  void showFormats();

 private:
  void applyCharFormat(const QTextCharFormat& format);
  void applyAlignment(Qt::Alignment alignment);
  void applyLineSpacing(double multiple);

  QTextEdit& textView_;
  QFontComboBox* fontFamily_;
  QComboBox* fontSize_;
  QToolButton* bold_;
  QToolButton* italic_;
  QToolButton* underline_;
  ui::SPColorWell* textColor_;
  std::vector<std::pair<Qt::Alignment, QToolButton*>> alignments_;
  QComboBox* lineSpacing_;
  bool showing_ = false;  // the controls are being set from the text, not by the user
};

}  // namespace qv::editor
