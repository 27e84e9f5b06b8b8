/*
 * Judges a drop by its target first, then by where the drag began, and changes nothing itself.
 */
#include "engine/ActionListDropRule.h"

namespace qv {

ActionDropOperation validateActionListDrop(const ActionTreeEditor& tree, const QVActionAtom* proposedItem,
                                           const ActionDrag& drag) {
  if (proposedItem == nullptr || !proposedItem->isContainer() || proposedItem->isCleanerDataContainer()) {
    return ActionDropOperation::none;
  }
  if (!drag.fromThisList) return drag.carriesAtoms ? ActionDropOperation::copy : ActionDropOperation::none;
  // A null dragged atom must be settled here, because the next line dereferences it. A copy skips
  // the ancestry test.
  if (drag.copyModifier || drag.itemBeingDragged == nullptr) return ActionDropOperation::copy;
  return tree.isItem(*drag.itemBeingDragged, proposedItem) ? ActionDropOperation::none : ActionDropOperation::move;
}

}  // namespace qv
