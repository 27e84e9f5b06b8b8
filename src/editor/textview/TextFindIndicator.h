// TextFindIndicator is the brief highlight a text view shows over a found match: a yellow rounded
// band over the match's text that holds for a moment, fades out and hides. It sits on the view's
// viewport, lets every mouse event through, and hides at once when the text scrolls or changes
// (it would no longer lie over the match).
//
// Main thread only. A child of the view's viewport, living as long as it.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

class QTextEdit;

namespace qv::editor {

class TextFindIndicator : public QWidget {
  Q_OBJECT

 public:
  // The whole show, from full strength to hidden.
  static constexpr int durationMs = 1000;

  explicit TextFindIndicator(QTextEdit& view);

  // Shows over the text of `start` to `end` (positions of the view's document) and starts the fade;
  // a show while one runs starts again. Nothing is shown for an empty range.
  void showOver(int start, int end);
  // From 1 (shown at full strength) to 0 (faded out).
  double strength() const { return strength_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void dismiss();

  QTextEdit& view_;
  QVariantAnimation fade_;
  double strength_ = 0;
};

}  // namespace qv::editor
