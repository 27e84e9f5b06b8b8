// EditorDocumentUndo gives a text document (DocumentUndo.h) the undo manager of its editor view
// (UndoManager.h), so that the document's toggles and the view's edits are steps of one stack.
//
// REQUIRES: the undo manager outlives this object. Main thread only.
#pragma once

#include "editor/DocumentUndo.h"
#include "ui_platform/QtString.h"
#include "ui_platform/UndoManager.h"

namespace qv::editor {

class EditorDocumentUndo final : public DocumentUndo {
 public:
  explicit EditorDocumentUndo(ui::UndoManager& undo) : undo_(undo) {}

  void registerUndo(std::function<void()> action) override { undo_.registerUndo(std::move(action)); }
  void setActionName(const String& name) override { undo_.setActionName(ui::toQString(name)); }
  void beginUndoGrouping() override { undo_.beginUndoGrouping(); }
  void endUndoGrouping() override { undo_.endUndoGrouping(); }
  bool isUndoing() const override { return undo_.isUndoing(); }
  bool isRedoing() const override { return undo_.isRedoing(); }
  void undo() override { undo_.undo(); }

 private:
  ui::UndoManager& undo_;
};

}  // namespace qv::editor
