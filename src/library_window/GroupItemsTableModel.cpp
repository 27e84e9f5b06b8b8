/*
 * Presents a shared group's items as a flat list and carries row drags as a private MIME type. It
 * reads the items but does not change them: a label edit or a drop is checked here and handed to a
 * handler, whose owner changes the group and then calls reload or emits dataChanged. Without a
 * handler such an edit or drop is refused.
 */
#include "library_window/GroupItemsTableModel.h"

#include <QMimeData>
#include <QSize>

#include "platform/StringTable.h"
#include "ui_platform/QtString.h"
#include "ui_platform/RowDragPayload.h"

namespace qv::library_window {

using ui::fromQString;
using ui::toQString;

const QString GroupItemsTableModel::dragType = QStringLiteral("application/x-QV8_ITEMS_MOVE_TYPE");

GroupItemsTableModel::GroupItemsTableModel(QObject* parent) : QAbstractListModel(parent) {}

void GroupItemsTableModel::setGroup(MyGroupPtr group) {
  beginResetModel();
  group_ = std::move(group);
  endResetModel();
}

void GroupItemsTableModel::reload() {
  // The items have already changed when this is called, so nothing happens between the two calls;
  // they make views read everything again. Selections and persistent indexes do not survive it.
  beginResetModel();
  endResetModel();
}

const GroupItem* GroupItemsTableModel::item(int row) const {
  // An invalid index has row -1 and ends here too, so callers may pass index.row() unchecked.
  if (group_ == nullptr || row < 0 || size_t(row) >= group_->items().size()) return nullptr;
  return &group_->items()[size_t(row)];
}

int GroupItemsTableModel::rowCount(const QModelIndex& parent) const {
  // Entries have no children, so a valid parent has no rows.
  if (parent.isValid() || group_ == nullptr) return 0;
  return int(group_->items().size());
}

QVariant GroupItemsTableModel::data(const QModelIndex& index, int role) const {
  const GroupItem* entry = item(index.row());
  if (entry == nullptr) return {};
  const bool separator = entry->type == GroupItem::ItemType::separator;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return separator ? QVariant() : QVariant(toQString(entry->name));
    case Qt::ToolTipRole:
      return entry->desc.empty() ? QVariant() : QVariant(toQString(entry->desc));
    case Qt::AccessibleTextRole:
      return separator ? QVariant(toQString(platform::localizedString(u"separator"))) : QVariant(toQString(entry->name));
    case Qt::SizeHintRole:
      // The width is left at 0 because only the height matters: the table stretches its single
      // column.
      return QSize(0, separator ? SeparatorRowHeight : RowHeight);
    default:
      return {};
  }
}

bool GroupItemsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const GroupItem* entry = item(index.row());
  if (role != Qt::EditRole || entry == nullptr || entry->type != GroupItem::ItemType::label || !labelHandler_)
    return false;
  // The handler may replace the item that entry points to, so entry must not be used after this
  // call. The handler also has to announce the change, as no dataChanged is emitted here.
  labelHandler_(index.row(), fromQString(value.toString()));
  return true;
}

QVariant GroupItemsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Vertical || role != Qt::SizeHintRole) return {};
  // Gives the vertical header the same height as the row itself, so that it does not ask for more
  // than a thin separator needs.
  return data(index(section, 0), Qt::SizeHintRole);
}

Qt::ItemFlags GroupItemsTableModel::flags(const QModelIndex& index) const {
  // The invalid index is drop-enabled as well; it stands for the space outside the rows, including
  // an empty table.
  Qt::ItemFlags flags = QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
  const GroupItem* entry = item(index.row());
  if (entry == nullptr) return flags;
  flags |= Qt::ItemIsDragEnabled;
  if (entry->type == GroupItem::ItemType::label) flags |= Qt::ItemIsEditable;
  return flags;
}

QStringList GroupItemsTableModel::mimeTypes() const { return {dragType}; }

QMimeData* GroupItemsTableModel::mimeData(const QModelIndexList& indexes) const {
  std::set<int64_t> rows;
  // The set reduces several indexes of one row to a single entry and puts the rows in ascending
  // order.
  for (const QModelIndex& index : indexes) rows.insert(index.row());
  auto* data = new QMimeData;
  data->setData(dragType, ui::encodeDraggedRows(this, rows));
  return data;
}

Qt::DropActions GroupItemsTableModel::supportedDropActions() const { return Qt::MoveAction; }

Qt::DropActions GroupItemsTableModel::supportedDragActions() const { return Qt::MoveAction; }

std::optional<std::set<int64_t>> GroupItemsTableModel::draggedRows(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(dragType)) return std::nullopt;
  // The model and its present row count go along, so the rows are judged against the list as it is
  // at the drop, not at the start of the drag.
  return ui::decodeDraggedRows(data->data(dragType), this, rowCount());
}

bool GroupItemsTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                           const QModelIndex&) const {
  // The position is ignored: acceptable rows may be dropped anywhere in the list.
  return action == Qt::MoveAction && draggedRows(data).has_value();
}

bool GroupItemsTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                        const QModelIndex& parent) {
  const std::optional<std::set<int64_t>> rows = action == Qt::MoveAction ? draggedRows(data) : std::nullopt;
  if (!rows || !moveHandler_) return false;
  // Qt passes row -1 for a drop on an item or on empty space. With five entries, -1 on row 2 gives
  // 2, and -1 without a parent gives 5, the end.
  moveHandler_(*rows, row >= 0 ? row : (parent.isValid() ? parent.row() : rowCount()));
  return true;
}

}  // namespace qv::library_window
