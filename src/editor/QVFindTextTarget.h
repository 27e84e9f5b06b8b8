// What the find pane needs of the text view it searches: its text, a gate and report for each
// change (so the view can refuse edits and record them for undo), undo groups with a name, and a
// display-only overlay for the find colours. The editor's text view implements it; so does
// QTextEditFindTarget, over a plain QTextEdit.
#pragma once

#include <QColor>
#include <QTextEdit>

#include <vector>

#include "platform/String.h"

namespace qv::editor {

// One range of the overlay and its colour.
struct QVTemporaryColor {
  Range range;
  QColor foreground;
  friend bool operator==(const QVTemporaryColor&, const QVTemporaryColor&) = default;
};

class QVFindTextTarget {
 public:
  virtual ~QVFindTextTarget() = default;

  // The widget: its cursor, scrolling and focus.
  virtual QTextEdit& textEdit() = 0;
  // The text with "\n" for every line break; positions are those of the widget's cursor.
  virtual String string() const = 0;

  // Asks whether `range` may become `replacement` (false when the view is read-only or refuses).
  virtual bool shouldChangeText(Range range, const String& replacement) = 0;
  // Reports a change made through the widget's cursor.
  virtual void didChangeText() = 0;
  // Changes between these two are one undo step named `actionName`. Groups do not nest.
  virtual void beginUndoGroup() = 0;
  virtual void endUndoGroup(const String& actionName) = 0;

  // Replaces the find colours; they change only how the text looks, never the document. An empty
  // list removes them.
  virtual void setTemporaryColors(std::vector<QVTemporaryColor> colors) = 0;
  // The find colours are on; the view removes them when it next takes the focus.
  virtual void setUsingFindDisplayMode(bool on) = 0;
};

}  // namespace qv::editor
