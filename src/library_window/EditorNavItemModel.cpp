/*
 * Translates between the filtered two-level tree and Qt's model indexes, reading the data source
 * afresh on every call. An index holds only numbers, its row and internal id, so it stands for
 * whatever node is at that place now. `index`, `parent` and `indexOf` build such indexes; `node`
 * turns one back into a shared node, and `data`, `flags`, `setData` and `rowCount` go through it,
 * so a stale index gives an empty answer.
 */
#include "library_window/EditorNavItemModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include "ui_platform/QtString.h"

namespace qv::library_window {

// An item's internal id is its folder's row + 1; a folder's is 0.
EditorNavItemModel::EditorNavItemModel(const EditorNavDataSource& dataSource, QObject* parent)
    : QAbstractItemModel(parent), dataSource_(dataSource) {}

void EditorNavItemModel::reset(const std::function<void()>& change) {
  // Views drop their indexes, selection and expansion at a reset, so the caller has to expand and
  // select again afterwards.
  beginResetModel();
  change();
  endResetModel();
}

// Bounds are checked: a view may still hold an index of the tree before a rebuild.
EditorNavNodePtr EditorNavItemModel::node(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return nullptr;
  const auto row = static_cast<size_t>(index.row());
  if (index.internalId() == 0) return row < folders().size() ? folders()[row] : nullptr;
  // For the third item of the second folder the row is 2 and the internal id 2: `folderRow`
  // becomes 1 and the answer is `items[2]`.
  const size_t folderRow = index.internalId() - 1;
  if (folderRow >= folders().size()) return nullptr;
  const auto& items = folders()[folderRow]->filtered();
  return row < items.size() ? items[row] : nullptr;
}

QModelIndex EditorNavItemModel::indexOf(const String& uuid) const {
  for (size_t folderRow = 0; folderRow < folders().size(); ++folderRow) {
    const EditorNavNode& folder = *folders()[folderRow];
    if (folder.uuid() == uuid) return createIndex(static_cast<int>(folderRow), 0, quintptr(0));
    for (size_t row = 0; row < folder.filtered().size(); ++row)
      if (folder.filtered()[row]->uuid() == uuid) return createIndex(static_cast<int>(row), 0, quintptr(folderRow + 1));
  }
  return {};
}

QModelIndex EditorNavItemModel::index(int row, int column, const QModelIndex& parent) const {
  // `hasIndex` asks `rowCount` and `columnCount`, so a row out of range or a child of an item ends
  // here. A valid parent is therefore a folder, and its row + 1 can serve as the id.
  if (!hasIndex(row, column, parent)) return {};
  return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex EditorNavItemModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int EditorNavItemModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(folders().size());
  // A non-zero internal id marks an item, which has no children; this keeps the tree two levels
  // deep.
  if (parent.column() != 0 || parent.internalId() != 0) return 0;
  const EditorNavNodePtr folder = node(parent);
  return folder ? static_cast<int>(folder->filtered().size()) : 0;
}

int EditorNavItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant EditorNavItemModel::data(const QModelIndex& index, int role) const {
  const EditorNavNodePtr shown = node(index);
  if (!shown) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole: return ui::toQString(shown->name());
    case UuidRole: return ui::toQString(shown->uuid());
    case IsFolderRole: return shown->isFolder();
    case Qt::FontRole: {
      if (!shown->isFolder()) return {};
      QFont font = QGuiApplication::font();
      font.setBold(true);
      font.setPointSizeF(font.pointSizeF() * 0.85);
      return font;
    }
    case Qt::ForegroundRole:
      if (shown->isFolder()) return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
      return {};
    default: return {};
  }
}

Qt::ItemFlags EditorNavItemModel::flags(const QModelIndex& index) const {
  const EditorNavNodePtr shown = node(index);
  if (!shown) return Qt::NoItemFlags;
  if (shown->isFolder()) return Qt::ItemIsEnabled;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  // The right to rename follows `canRemove`, and `setData` checks the same flag, so both change
  // together.
  return shown->canRemove() ? flags | Qt::ItemIsEditable : flags;
}

bool EditorNavItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const EditorNavNodePtr shown = node(index);
  if (!shown || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  emit renameRequested(shown->uuid(), value.toString());
  // False tells the view that the model's data did not change; the new name shows only once the
  // data source is reloaded.
  return false;
}

}  // namespace qv::library_window
