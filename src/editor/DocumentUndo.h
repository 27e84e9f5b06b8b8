// DocumentUndo is what a text document needs of its undo manager for the changes that are not
// typing (read-only and hyphenation toggles, document properties, the rich/plain toggle, replacing
// the whole text). It follows the platform's undo manager: an action registered while undoing
// becomes the redo of the step being undone, and the actions registered inside one group are one
// step, undone in reverse order.
//
// The editor's undo manager implements it; a document without one registers nothing.
#pragma once

#include <functional>

#include "platform/String.h"

namespace qv::editor {

class DocumentUndo {
 public:
  virtual ~DocumentUndo() = default;
  virtual void registerUndo(std::function<void()> action) = 0;
  // Names the step being registered ("Undo <name>").
  virtual void setActionName(const String& name) = 0;
  virtual void beginUndoGrouping() = 0;
  virtual void endUndoGrouping() = 0;
  virtual bool isUndoing() const = 0;
  virtual bool isRedoing() const = 0;
  // Undoes the last step (a change the user declined to keep).
  virtual void undo() = 0;
};

}  // namespace qv::editor
