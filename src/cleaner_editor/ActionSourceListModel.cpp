/*
 * Holds the rows the palette shows and answers the view, the cell delegate and drags from that one
 * vector. cellFor classifies a row, and the text, tool tip and height all derive from that class.
 * A drag goes from indexes to sorted row numbers, then to new atoms, and ends as MIME data.
 */
#include "cleaner_editor/ActionSourceListModel.h"

#include <QMimeData>
#include <QSize>
#include <set>

#include "cleaner_editor/ActionAtomMimeData.h"
#include "ui_platform/QtString.h"

namespace qv::cleaner_editor {

void ActionSourceListModel::setRows(std::vector<ActionInfo> rows) {
  // The vector may change only between the two reset calls; the view then drops its indexes and
  // selection, which would otherwise point at different rows.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

ActionSourceListModel::Cell ActionSourceListModel::cellFor(const ActionInfo& row) {
  if (!row.isGroup) return Cell::main;
  return row.name == u"-" ? Cell::separator : Cell::group;
}

QString ActionSourceListModel::cellIdentifier(Cell cell) {
  switch (cell) {
    case Cell::main: return QStringLiteral("MainCell");
    case Cell::separator: return QStringLiteral("SeparatorCell");
    case Cell::group: return QStringLiteral("GroupCell");
  }
  return {};
}

int ActionSourceListModel::heightFor(Cell cell) {
  switch (cell) {
    case Cell::main: return 25;
    case Cell::separator: return 10;
    case Cell::group: return 35;
  }
  return 25;
}

int ActionSourceListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invalid root index has children, so a valid parent must report none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ActionSourceListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant ActionSourceListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ActionInfo& info = row(index.row());
  const Cell cell = cellFor(info);
  switch (role) {
    case Qt::DisplayRole:
      if (cell == Cell::main) return QStringLiteral("  ") + ui::toQString(info.name);
      if (cell == Cell::group) return ui::toQString(info.name).toUpper();
      return {};
    case Qt::ToolTipRole:
      if (cell != Cell::main) return {};
      return QStringLiteral("-- ") + ui::toQString(info.name) + QStringLiteral(" --\n\n") +
             ui::toQString(info.description) + QStringLiteral("\n");
    case Qt::SizeHintRole: return QSize(0, heightFor(cell));
    case CellRole: return static_cast<int>(cell);
    case ActionIDRole: return ui::toQString(info.value);
    case CategoryRole: return static_cast<int>(info.categoryColor());
    default: return {};
  }
}

Qt::ItemFlags ActionSourceListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rowCount()) return Qt::NoItemFlags;
  // Group rows stay enabled but lack the selectable and draggable flags, so a range selection
  // passes over them.
  if (row(index.row()).isGroup) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QStringList ActionSourceListModel::mimeTypes() const { return {actionAtomMimeType()}; }

QMimeData* ActionSourceListModel::mimeData(const QModelIndexList& indexes) const {
  std::set<int> rows;  // in table order, each once, whatever order the selection was made in
  for (const QModelIndex& index : indexes) {
    if (index.isValid() && index.row() < rowCount() && !row(index.row()).isGroup) rows.insert(index.row());
  }
  ActionAtomList atoms;
  for (int draggable : rows) {
    // A row that yields no atom is skipped, and the remaining rows are still dragged.
    if (ActionAtomPtr atom = row(draggable).makeActionAtom()) atoms.push_back(std::move(atom));
  }
  // Qt's item views start no drag when they get a null result.
  if (atoms.empty()) return nullptr;
  std::vector<const QVActionAtom*> dragged;
  for (const ActionAtomPtr& atom : atoms) dragged.push_back(atom.get());
  // The pointers in dragged borrow from atoms, which lives until this function returns. release()
  // passes ownership to the caller, as Qt expects of mimeData.
  return mimeDataForAtoms(dragged).release();
}

}  // namespace qv::cleaner_editor
