// TextDetectionMarks marks the links and the dates written in a text view, as the editor's link
// detection and data detection do: addresses the link detector finds (helpers/KQAttributedStringLinks.h)
// are shown in the link colour and underlined, dates the date detector finds (platform/DateDetector.h)
// get a dotted underline in the link colour. The marks are display only (the view's detection marks,
// QVCoreTextView.h): the text, its attributes and its undo are untouched.
//
// Only the lines on screen are read and marked, again after an edit, a scroll, a resize or a zoom
// (once per turn of the event loop however many come), so a text of any size costs what is shown
// and a lazily laid out text stays unlaid below the screen.
//
// Main thread only. The marks are a child of their view and live as long as it.
#pragma once

#include <QObject>
#include <QTimer>

namespace qv::editor {

class QVCoreTextView;

class TextDetectionMarks : public QObject {
  Q_OBJECT

 public:
  // Both switches start off.
  explicit TextDetectionMarks(QVCoreTextView& view);

  bool detectsLinks() const { return detectsLinks_; }
  void setDetectsLinks(bool on);
  bool detectsDates() const { return detectsDates_; }
  void setDetectsDates(bool on);

  // Marks the lines on screen now, without waiting for the event loop.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scheduleRefresh();

  QVCoreTextView& view_;
  QTimer pending_;
  bool detectsLinks_ = false;
  bool detectsDates_ = false;
};

}  // namespace qv::editor
