// QVTextContentStatusView is the editor's status bar: the word-count text at the left, then the
// zoom pop-up and four switch buttons at the right (line numbers, wrap text, invisibles, word
// count). The content controller fills the pop-up with the scroll view's scales. It draws the
// window background with a one-pixel separator line along its top edge. The buttons are checkable;
// the content controller connects them and keeps their state in step with the text view.
//
// Main thread only.
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace qv::editor {

class QVTextContentStatusView : public QWidget {
  Q_OBJECT

 public:
  explicit QVTextContentStatusView(QWidget* parent = nullptr);

  QLabel& wordCountLabel() const { return *wordCountLabel_; }
  QComboBox& scalePopUpButton() const { return *scalePopUpButton_; }
  QToolButton& showLineNumbersButton() const { return *showLineNumbersButton_; }
  QToolButton& wrapTextButton() const { return *wrapTextButton_; }
  QToolButton& showInvisiblesButton() const { return *showInvisiblesButton_; }
  QToolButton& showStatsButton() const { return *showStatsButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* wordCountLabel_;
  QComboBox* scalePopUpButton_;
  QToolButton* showLineNumbersButton_;
  QToolButton* wrapTextButton_;
  QToolButton* showInvisiblesButton_;
  QToolButton* showStatsButton_;
};

}  // namespace qv::editor
