// ActionListItemModel shows an ActionTreeEditor's atom tree to a QTreeView: one top-level row, the
// root atom, and below it each atom's children in order. An index's internal pointer is its atom.
//
// What callers may rely on:
//  - The root row cannot be selected, nor can any atom that is not `isSelectable`; only
//    `isDraggable` atoms can be dragged; a container has children to show (`isContainer`) even
//    while it holds none.
//  - The display text is the root's localized identifier (the default string table) and, for an
//    action, its title from the action registry.
//  - The model does not follow the tree by itself: whoever changes the tree calls `reload`, which
//    resets the model (views then collapse every row; the action list re-expands them).
//
// Cost: `parent` is a hash lookup plus a scan of the parent's siblings. Main thread only.
#pragma once

#include <QAbstractItemModel>

#include "engine/ActionTreeEditor.h"

namespace qv::cleaner_editor {

class ActionListItemModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit ActionListItemModel(const ActionTreeEditor& tree, QObject* parent = nullptr);

  // The atom of `index`; nullptr for an invalid index.
  static QVActionAtom* atomAt(const QModelIndex& index);
  // The index of `atom`; invalid when it is not in the tree.
  QModelIndex indexOf(const QVActionAtom& atom) const;
  void reload();
  // Redraws the rows of `atoms` after a change of their fields.
  void atomsChanged(const std::vector<QVActionAtom*>& atoms);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const ActionTreeEditor& tree_;
};

}  // namespace qv::cleaner_editor
