// ActionListController: drag and drop in the outline (see ActionListController.h).
#include "cleaner_editor/ActionAtomMimeData.h"
#include "cleaner_editor/ActionListController.h"

namespace qv::cleaner_editor {

namespace {

Qt::DropAction qtAction(ActionDropOperation operation) {
  switch (operation) {
    case ActionDropOperation::copy:
      return Qt::CopyAction;
    case ActionDropOperation::move:
      return Qt::MoveAction;
    case ActionDropOperation::none:
      break;
  }
  return Qt::IgnoreAction;
}

}  // namespace

// Keeps only rows whose atom is draggable and still in the tree, and puts them in row order, so
// that the order of selection doesn't matter. The caller takes ownership of the returned data; the
// list keeps its bare address, which dragOf compares to recognize its own drag.
std::unique_ptr<QMimeData> ActionListController::draggingSessionWillBegin(const QModelIndexList& rows) {
  std::vector<QVActionAtom*> atoms;
  for (const QModelIndex& row : rows) {
    QVActionAtom* atom = ActionListItemModel::atomAt(row);
    if (atom != nullptr && atom->isDraggable() && tree_.contains(*atom)) atoms.push_back(atom);
  }
  atoms = tree_.inRowOrder(atoms);
  // Cleared before the early return, so that a drag that never starts leaves nothing of an earlier
  // one behind.
  itemBeingDragged_ = nullptr;
  dragData_ = nullptr;
  if (atoms.empty()) return nullptr;
  std::unique_ptr<QMimeData> mime = mimeDataForAtoms({atoms.begin(), atoms.end()});
  dragData_ = mime.get();
  // Only a drag of one row records its item. With two or more rows the drag still counts as this
  // list's own, but itemBeingDragged_ stays null.
  if (atoms.size() == 1) itemBeingDragged_ = atoms.front();
  return mime;
}

void ActionListController::draggingSessionEnded() {
  // dragData_ is not owned. It must not outlive the drag, or later data placed at the same address
  // would pass for this list's drag.
  dragData_ = nullptr;
  itemBeingDragged_ = nullptr;
}

ActionDrag ActionListController::dragOf(const QMimeData& mime, bool copyModifier) const {
  ActionDrag drag;
  // The data's identity tells this list's own drag from any other, however that one ended.
  drag.fromThisList = &mime == dragData_;
  drag.copyModifier = copyModifier;
  drag.itemBeingDragged = drag.fromThisList ? itemBeingDragged_ : nullptr;
  drag.carriesAtoms = offersAtoms(mime);
  return drag;
}

Qt::DropAction ActionListController::validateDrop(const QMimeData& mime, const DropProposal& proposal, bool copyModifier) {
  return qtAction(validateActionListDrop(tree_, ActionListItemModel::atomAt(proposal.parent), dragOf(mime, copyModifier)));
}

// Validates again with the same inputs as validateDrop, then moves the atom or inserts new ones.
// Each refusal returns before announceEdit, so a refused drop announces no edit.
bool ActionListController::acceptDrop(const QMimeData& mime, const DropProposal& proposal, bool copyModifier) {
  QVActionAtom* target = ActionListItemModel::atomAt(proposal.parent);
  const ActionDrag drag = dragOf(mime, copyModifier);
  const ActionDropOperation operation = validateActionListDrop(tree_, target, drag);
  if (operation == ActionDropOperation::none) return false;
  // An index of -1 means onto the row itself and appends: for a target with 3 children it becomes
  // 3, while 0 stays 0 and inserts first.
  const int64_t index = proposal.childIndex < 0 ? static_cast<int64_t>(target->children().size()) : proposal.childIndex;

  std::vector<QVActionAtom*> dropped;
  QVActionAtom* oldParent = nullptr;
  if (operation == ActionDropOperation::move) {
    // A move is only ever this list's own drag of one row: itemBeingDragged_ is that row.
    QVActionAtom* moved = itemBeingDragged_;
    if (!tree_.indexInParent(*moved)) return false;  // no longer in the cleaner
    announceEdit(tr("Move"));
    oldParent = tree_.moveAtom(*moved, *target, index);
    // A container emptied by the move is closed; the root is exempt and stays open.
    if (oldParent != nullptr && !oldParent->hasChildren() && oldParent != tree_.root().get()) {
      oldParent->setShowChildren(false);
    }
    dropped.push_back(moved);
  } else {
    const ActionAtomList atoms = tree_.atomsFromDictionaries(atomDictionaries(mime));
    if (atoms.empty()) return false;
    announceEdit(tr("Drop"));
    tree_.insertAtomsAt(atoms, *target, index);
    for (const ActionAtomPtr& atom : atoms) dropped.push_back(atom.get());
  }
  // Opens the target before the rows are reloaded, so that the flag is already set when the
  // dropped rows are to be selected.
  target->setShowChildren(true);
  itemBeingDragged_ = nullptr;
  reloadSelecting(dropped);
  // Their child counts and disclosure changed.
  invalidateHeaderForItem(*target);
  // oldParent is set only by a move; inserted atoms leave no former parent to redraw.
  if (oldParent != nullptr) invalidateHeaderForItem(*oldParent);
  return true;
}

}  // namespace qv::cleaner_editor
