/*
 * Lets a find pane read, change and colour the text of a QTextEdit. An undo group is an edit block
 * held open on a stored cursor, so the begin and end calls must come in pairs. Colours are split
 * up by text block and set on the layouts, then cleared when the widget gains focus in find
 * display mode.
 */
#include "editor/QTextEditFindTarget.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

#include "ui_platform/QtString.h"

namespace qv::editor {

QTextEditFindTarget::QTextEditFindTarget(QTextEdit& edit) : QObject(&edit), edit_(edit) {
  edit_.installEventFilter(this);
}

String QTextEditFindTarget::string() const {
  // Each separator is swapped one unit for one, so offsets in the returned text match cursor
  // positions. Raw text also keeps no-break spaces, which toPlainText would turn into plain ones.
  String text = ui::fromQString(edit_.document()->toRawText());
  for (char16_t& unit : text)
    if (unit == u'\u2029') unit = u'\n';
  return text;
}

bool QTextEditFindTarget::shouldChangeText(Range, const String&) { return !edit_.isReadOnly(); }

void QTextEditFindTarget::beginUndoGroup() {
  group_ = QTextCursor(edit_.document());
  group_.beginEditBlock();
}

void QTextEditFindTarget::endUndoGroup(const String& actionName) {
  group_.endEditBlock();
  group_ = QTextCursor();
  undoActionName_ = actionName;
}

void QTextEditFindTarget::setTemporaryColors(std::vector<QVTemporaryColor> colors) {
  colors_ = std::move(colors);
  std::vector<QVTemporaryColor> ordered = colors_;
  std::stable_sort(ordered.begin(), ordered.end(), [](const QVTemporaryColor& a, const QVTemporaryColor& b) {
    return a.range.location < b.range.location;
  });
  // Each block's layout carries its part of the colours as additional formats, the way a syntax
  // highlighter colours text: they change the drawing only, never the document or its undo.
  QTextDocument& document = *edit_.document();
  size_t first = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int64_t start = block.position();
    const int64_t end = start + block.length();
    while (first < ordered.size() && ordered[first].range.end() <= start) ++first;
    QList<QTextLayout::FormatRange> formats;
    for (size_t i = first; i < ordered.size() && ordered[i].range.location < end; ++i) {
      // Cuts the range to this block and makes it block-relative: range 12 to 20 in a block at 10
      // with length 6 gives start 2, length 4; the next block, at 16, colours the rest from 0.
      const int64_t from = std::max(start, ordered[i].range.location);
      const int64_t to = std::min(end, ordered[i].range.end());
      if (to <= from) continue;
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(from - start);
      range.length = static_cast<int>(to - from);
      range.format.setForeground(ordered[i].foreground);
      formats.push_back(range);
    }
    // A block that still has formats gets the empty list too, which wipes the previous call's
    // colours.
    if (!formats.isEmpty() || !block.layout()->formats().isEmpty()) block.layout()->setFormats(formats);
  }
  document.markContentsDirty(0, document.characterCount());
}

bool QTextEditFindTarget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &edit_ && event->type() == QEvent::FocusIn && usingFindDisplayMode_) {
    setTemporaryColors({});
    usingFindDisplayMode_ = false;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::editor
