// The rule that decides what a drop into the cleaner editor's action list does: refuse it, copy the
// dragged actions in, or move the one dragged action.
//
// What callers may rely on:
//  - A drop needs a proposed atom that is a container other than the cleaner-data container
//    (between the top-level rows there is none): anything else is refused.
//  - A drag from this list copies when the copy modifier is held or several rows are dragged;
//    otherwise it moves the dragged atom, and is refused when the target is that atom or lies
//    inside it.
//  - A drag from anywhere else copies when it carries atoms and is refused when it does not.
#pragma once

#include "engine/ActionTreeEditor.h"
#include "engine/QVActionAtom.h"

namespace qv {

// The operations of a drop; the numbers are the platform's drag operations.
enum class ActionDropOperation : int { none = 0, copy = 1, move = 16 };

// What the rule needs to know of a drag.
struct ActionDrag {
  bool fromThisList = false;  // this very drag was started by the list's own outline
  bool copyModifier = false;  // the user holds the copy modifier
  // The dragged atom when exactly one row of this list is dragged; nullptr otherwise.
  const QVActionAtom* itemBeingDragged = nullptr;
  bool carriesAtoms = false;  // the drag's data can be read as atoms
};

// What dropping `drag` onto (or into) `proposedItem` of `tree` does; nullptr proposes no item.
ActionDropOperation validateActionListDrop(const ActionTreeEditor& tree, const QVActionAtom* proposedItem,
                                           const ActionDrag& drag);

}  // namespace qv
