/*
 * Runs the enabled detectors over the text on screen and hands the view one freshly built list of
 * selections. Edits, scrolling, zooming and viewport resizes go through scheduleRefresh and its
 * timer, while the two setters call refresh directly.
 */
#include "editor/textview/TextDetectionMarks.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextCursor>

#include "editor/textview/QVCoreTextView.h"
#include "helpers/KQAttributedStringLinks.h"
#include "platform/DateDetector.h"
#include "ui_platform/QtString.h"

namespace qv::editor {

TextDetectionMarks::TextDetectionMarks(QVCoreTextView& view) : QObject(&view), view_(view) {
  pending_.setSingleShot(true);
  // With no delay the timer fires once pending events are handled. Starting it again while it
  // waits adds no second shot, so ten scroll steps in one turn cost one refresh.
  pending_.setInterval(0);
  connect(&pending_, &QTimer::timeout, this, &TextDetectionMarks::refresh);
  connect(&view_, &QTextEdit::textChanged, this, &TextDetectionMarks::scheduleRefresh);
  connect(&view_, &QVCoreTextView::zoomFactorChanged, this, &TextDetectionMarks::scheduleRefresh);
  connect(view_.verticalScrollBar(), &QScrollBar::valueChanged, this, &TextDetectionMarks::scheduleRefresh);
  connect(view_.horizontalScrollBar(), &QScrollBar::valueChanged, this, &TextDetectionMarks::scheduleRefresh);
  view_.viewport()->installEventFilter(this);
}

void TextDetectionMarks::setDetectsLinks(bool on) {
  if (on == detectsLinks_) return;
  detectsLinks_ = on;
  refresh();
}

void TextDetectionMarks::setDetectsDates(bool on) {
  if (on == detectsDates_) return;
  detectsDates_ = on;
  refresh();
}

void TextDetectionMarks::scheduleRefresh() {
  // With both switches off there is nothing to update: the setter that turned off the last one has
  // already cleared the marks.
  if (detectsLinks_ || detectsDates_) pending_.start();
}

bool TextDetectionMarks::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) scheduleRefresh();
  return QObject::eventFilter(watched, event);
}

void TextDetectionMarks::refresh() {
  // A direct call also does the work of a waiting one, so the timer need not fire afterwards.
  pending_.stop();
  QList<QTextEdit::ExtraSelection> marks;
  if (!detectsLinks_ && !detectsDates_) {
    // The empty list removes the marks left by the detector just switched off.
    view_.setDetectionMarks(marks);
    return;
  }
  const Range shown = view_.shownLines();
  QTextCursor lines(view_.document());
  lines.setPosition(static_cast<int>(shown.location));
  lines.setPosition(static_cast<int>(shown.location + shown.length), QTextCursor::KeepAnchor);
  // One character per position: block breaks come as U+2029, which the detectors take as white space.
  const String text = ui::fromQString(lines.selectedText().replace(QChar::ParagraphSeparator, u'\n'));
  const QColor linkColor = view_.palette().color(QPalette::Link);
  // Detectors count from the start of the shown text, so its document position is added: with
  // shown.location 500, a find at 12 of length 8 marks 512 to 520.
  const auto mark = [&](Range range, const QTextCharFormat& format) {
    QTextCursor cursor(view_.document());
    cursor.setPosition(static_cast<int>(shown.location + range.location));
    cursor.setPosition(static_cast<int>(shown.location + range.location + range.length), QTextCursor::KeepAnchor);
    marks.append(QTextEdit::ExtraSelection{cursor, format});
  };
  if (detectsLinks_) {
    QTextCharFormat link;
    link.setForeground(linkColor);
    link.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    for (const DetectedLink& found : kq_detectedLinks(text)) mark(found.range, link);
  }
  if (detectsDates_) {
    QTextCharFormat date;
    date.setUnderlineStyle(QTextCharFormat::DotLine);
    date.setUnderlineColor(linkColor);
    for (const platform::DetectedDate& found : platform::DateDetector::detectDates(text)) mark(found.range, date);
  }
  view_.setDetectionMarks(marks);
}

}  // namespace qv::editor
