/*
 * Maps an atom tree onto Qt's model interface without keeping any rows of its own: each answer is
 * read from the tree at the time of the call. An index carries a bare atom pointer, so index and
 * indexOf create indexes, and atomAt turns them back into atoms for the other methods. An invalid
 * index stands above the root atom, which is its only child. Because the pointers are not owned,
 * reload has to follow a change of the tree before old indexes are used again.
 */
#include "cleaner_editor/ActionListItemModel.h"

#include "engine/QVCleanerActionManager.h"
#include "platform/StringTable.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

ActionListItemModel::ActionListItemModel(const ActionTreeEditor& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

QVActionAtom* ActionListItemModel::atomAt(const QModelIndex& index) {
  return index.isValid() ? static_cast<QVActionAtom*>(index.internalPointer()) : nullptr;
}

// The root is answered first because it has no place among siblings; it is row 0 by definition.
// Other atoms get their position in their parent as the row.
QModelIndex ActionListItemModel::indexOf(const QVActionAtom& atom) const {
  if (&atom == tree_.root().get()) return createIndex(0, 0, tree_.root().get());
  auto row = tree_.indexInParent(atom);
  return row ? createIndex(static_cast<int>(*row), 0, const_cast<QVActionAtom*>(&atom)) : QModelIndex();
}

// The tree has already changed when this runs, so nothing happens between the two calls. The reset
// makes views discard their indexes, and with them pointers to atoms that may be gone.
void ActionListItemModel::reload() {
  beginResetModel();
  endResetModel();
}

void ActionListItemModel::atomsChanged(const std::vector<QVActionAtom*>& atoms) {
  for (const QVActionAtom* atom : atoms) {
    const QModelIndex changed = indexOf(*atom);
    if (changed.isValid()) emit dataChanged(changed, changed);
  }
}

QModelIndex ActionListItemModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0) return {};
  const QVActionAtom* parentAtom = atomAt(parent);
  // Without a parent atom only row 0 exists, the root; row 1 gives an invalid index.
  if (parentAtom == nullptr) return row == 0 ? createIndex(0, 0, tree_.root().get()) : QModelIndex();
  if (static_cast<size_t>(row) >= parentAtom->children().size()) return {};
  return createIndex(row, 0, parentAtom->children()[static_cast<size_t>(row)].get());
}

// The row of the result is the parent's place among its own siblings, not that of the given atom:
// for a child of the root's third child it is row 2.
QModelIndex ActionListItemModel::parent(const QModelIndex& index) const {
  const QVActionAtom* atom = atomAt(index);
  const QVActionAtom* parentAtom = atom != nullptr ? tree_.parentOf(*atom) : nullptr;
  return parentAtom != nullptr ? indexOf(*parentAtom) : QModelIndex();
}

int ActionListItemModel::rowCount(const QModelIndex& parent) const {
  // By Qt's convention only column 0 has children.
  if (parent.column() > 0) return 0;
  const QVActionAtom* atom = atomAt(parent);
  return atom == nullptr ? 1 : static_cast<int>(atom->children().size());
}

int ActionListItemModel::columnCount(const QModelIndex&) const { return 1; }

bool ActionListItemModel::hasChildren(const QModelIndex& parent) const {
  const QVActionAtom* atom = atomAt(parent);
  return atom == nullptr || atom->isContainer();
}

QVariant ActionListItemModel::data(const QModelIndex& index, int role) const {
  const QVActionAtom* atom = atomAt(index);
  if (atom == nullptr || role != Qt::DisplayRole) return {};
  if (atom->isTopLevelItem()) return ui::toQString(platform::localizedString(atom->identifier()));
  return ui::toQString(QVCleanerActionManager::shared().title(atom->identifier()));
}

Qt::ItemFlags ActionListItemModel::flags(const QModelIndex& index) const {
  const QVActionAtom* atom = atomAt(index);
  if (atom == nullptr) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (atom->isSelectable()) flags |= Qt::ItemIsSelectable;
  if (atom->isDraggable()) flags |= Qt::ItemIsDragEnabled;
  return flags;
}

}  // namespace qv::cleaner_editor
