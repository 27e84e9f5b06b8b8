// QVApplyMacroAction edits the apply-macro action ("runtime.applymacro"): its pop-up (the layout's
// `popupButton`) lists the cleaner's macros in the list's order, each item showing the macro's name
// and carrying its uuid, and the chosen item's uuid is stored as "uuid" (the macro the action runs).
// The row refills the pop-up through `updatedMacroArray` whenever the cleaner's macros change.
#pragma once

#include "cleaner_editor/QVCleanerAction.h"

namespace qv::cleaner_editor {

class QVApplyMacroAction : public QVCleanerAction {
  Q_OBJECT
 public:
  using QVCleanerAction::QVCleanerAction;

  // Refills the pop-up at once from `macroArray`, keeping the stored choice.
  void updatedMacroArray() override { menuNeedsUpdate(); }
  void menuNeedsUpdate() override;
};

}  // namespace qv::cleaner_editor
