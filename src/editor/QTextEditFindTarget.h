// The find pane's target over a plain QTextEdit: changes go through the widget's cursor, an undo
// group is one edit block of the document (its name kept for the Edit menu to show), and the find
// colours are additional formats of the blocks' layouts (display only), dropped when the widget
// takes the focus in find display mode. Cost of setting colours: linear in the blocks.
#pragma once

#include <QObject>
#include <QTextCursor>

#include "editor/QVFindTextTarget.h"

namespace qv::editor {

class QTextEditFindTarget : public QObject, public QVFindTextTarget {
  Q_OBJECT
 public:
  // REQUIRES: `edit` outlives the target.
  explicit QTextEditFindTarget(QTextEdit& edit);

  QTextEdit& textEdit() override { return edit_; }
  String string() const override;
  bool shouldChangeText(Range range, const String& replacement) override;
  void didChangeText() override {}
  void beginUndoGroup() override;
  void endUndoGroup(const String& actionName) override;
  void setTemporaryColors(std::vector<QVTemporaryColor> colors) override;
  void setUsingFindDisplayMode(bool on) override { usingFindDisplayMode_ = on; }

  bool usingFindDisplayMode() const { return usingFindDisplayMode_; }
  // The name of the last undo group closed.
  const String& undoActionName() const { return undoActionName_; }
  const std::vector<QVTemporaryColor>& temporaryColors() const { return colors_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTextEdit& edit_;
  QTextCursor group_;
  std::vector<QVTemporaryColor> colors_;
  bool usingFindDisplayMode_ = false;
  String undoActionName_;
};

}  // namespace qv::editor
