// The seam through which the action registry (QVCleanerActionManager.h) hands out the cleaner
// editor's parameter editors and row containers without seeing the UI: the core names an editor by
// its class and layout and a container by its kind; the desktop application registers a factory
// that makes the objects. Without a factory (the command-line tool, core tests) nothing is made.
#pragma once

#include <memory>

#include "engine/QVActionAtom.h"
#include "platform/String.h"

namespace qv {

// A parameter editor of one atom (an instance of the UI's `QVCleanerAction` or a class derived
// from it). The core only passes it on.
class CleanerActionEditor {
 public:
  virtual ~CleanerActionEditor() = default;
};

// The row that shows one atom and its editor in the cleaner editor's list.
class CleanerActionContainer {
 public:
  virtual ~CleanerActionContainer() = default;
  virtual void setActionAtom(ActionAtomPtr atom) = 0;
  // The container keeps the editor. Called once, after setActionAtom.
  virtual void connectActionController(std::unique_ptr<CleanerActionEditor> editor) = 0;
};

enum class CleanerActionContainerKind {
  standard,  // QVActionContainer
  compact,   // QVCompactContainer: the one-line row
};

class CleanerActionUIFactory {
 public:
  virtual ~CleanerActionUIFactory() = default;
  // An editor of class `editorClass` loaded from the layout `nibName`; nullptr when no such class
  // exists, it cannot be made from that layout, or it is not a `QVCleanerAction`.
  virtual std::unique_ptr<CleanerActionEditor> makeEditor(StringView editorClass, StringView nibName) = 0;
  // A new, empty row container of `kind`; never nullptr.
  virtual std::unique_ptr<CleanerActionContainer> makeContainer(CleanerActionContainerKind kind) = 0;
};

}  // namespace qv
