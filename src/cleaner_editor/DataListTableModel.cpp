/*
 * Presents a CCBatchList, which it refers to but does not own, to a Qt view as a flat table. Reads
 * and edits go straight to the list's rows and no copy is kept, so the row count follows the list
 * at once, while views learn of outside changes only through reload(). Search matches are the one
 * thing stored here, and data() picks out those of a cell each time it is asked. A drag leaves as
 * encoded row numbers from mimeData(); both drop methods decode them through draggedRows(), and
 * dropMimeData() then reorders the list inside a model reset.
 */
#include "cleaner_editor/DataListTableModel.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QMimeData>
#include <QPoint>

#include "ui_platform/QtString.h"
#include "ui_platform/RowDragPayload.h"
#include "ui_platform/RowMoves.h"

namespace qv::cleaner_editor {

using ui::fromQString;
using ui::toQString;

namespace {

constexpr int kDataColumns = 4;

// Section rows stand out as headings: bold on a faint tint of the selection colour.
QVariant sectionLook(int role) {
  if (role == Qt::FontRole) {
    QFont font;
    font.setBold(true);
    return font;
  }
  // Reached for every role but the font; data() calls this with the font and background roles
  // only. The palette is read on each call, so the tint follows a change of theme.
  QColor tint = QGuiApplication::palette().color(QPalette::Highlight);
  tint.setAlphaF(0.12);
  return tint;
}

}  // namespace

const QString DataListTableModel::dragType = QStringLiteral("application/x-com.ostrevan.private.cclist");

DataListTableModel::DataListTableModel(CCBatchList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

void DataListTableModel::reload() {
  beginResetModel();
  endResetModel();
}

void DataListTableModel::setHighlights(std::vector<DataListMatch> matches, int64_t current) {
  matches_ = std::move(matches);
  current_ = current;
  // Every data cell is announced, because cells that lost a match need a repaint as much as those
  // that gained one. An empty list is skipped, since its last row would be -1 and give an invalid
  // index.
  if (rowCount() > 0) emit dataChanged(index(0, 1), index(rowCount() - 1, kDataColumns));
}

int DataListTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(list_.count());
}

int DataListTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1 + kDataColumns; }

QVariant DataListTableModel::data(const QModelIndex& index, int role) const {
  // The row is checked against the list as it is now, so an index kept from before the list shrank
  // yields nothing instead of reading past the end.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const CCListItem& row = list_.list[size_t(index.row())];
  if (index.column() == 0) {
    if (role == Qt::DisplayRole) return index.row() + 1;
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  // Table columns are one ahead of the list's, because column 0 holds the row number: table column
  // 1 is list column 0, shown as A. Matches use the list's numbering.
  const int64_t col = index.column() - 1;
  if (row.isGroup() && (role == Qt::FontRole || role == Qt::BackgroundRole)) return sectionLook(role);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return toQString(row[col]);
    case HighlightRangesRole: {
      QVariantList ranges;
      for (const DataListMatch& match : matches_) {
        // A match in row 3, column 0 with location 2 and length 5 becomes QPoint(2, 5) in table
        // column 1 of that row.
        if (match.row == index.row() && match.col == col)
          ranges.append(QPoint(int(match.range.location), int(match.range.length)));
      }
      return ranges;
    }
    case CurrentHighlightRole:
      // `current_` is stored unchecked, so both ends are tested here: -1 means none, and an index
      // beyond the matches also gives no highlight.
      if (current_ >= 0 && current_ < int64_t(matches_.size())) {
        const DataListMatch& match = matches_[size_t(current_)];
        if (match.row == index.row() && match.col == col)
          return QPoint(int(match.range.location), int(match.range.length));
      }
      return {};
    default:
      return {};
  }
}

bool DataListTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() == 0 || index.row() >= rowCount()) return false;
  list_.list[size_t(index.row())].setColumn(index.column() - 1, fromQString(value.toString()));
  emit dataChanged(index, index);
  return true;
}

QVariant DataListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (section == 0) return tr("Row");
  // Section 1 gives 'A' + 1 - 1 = 'A', and section 4 gives 'D'.
  return QString(QChar(u'A' + section - 1));
}

Qt::ItemFlags DataListTableModel::flags(const QModelIndex& index) const {
  // Dropping is allowed on the invalid index too, because Qt treats the gaps between rows and the
  // empty area below them as the root.
  Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
  if (!index.isValid()) return flags;
  flags |= Qt::ItemIsDragEnabled;
  if (index.column() > 0) flags |= Qt::ItemIsEditable;
  return flags;
}

QStringList DataListTableModel::mimeTypes() const { return {dragType}; }

QMimeData* DataListTableModel::mimeData(const QModelIndexList& indexes) const {
  // A selected row arrives as one index per cell; the set reduces these to a single row number and
  // puts the rows in ascending order.
  std::set<int64_t> rows;
  for (const QModelIndex& index : indexes) rows.insert(index.row());
  auto* data = new QMimeData;
  data->setData(dragType, ui::encodeDraggedRows(this, rows));
  return data;
}

Qt::DropActions DataListTableModel::supportedDropActions() const { return Qt::MoveAction; }

Qt::DropActions DataListTableModel::supportedDragActions() const { return Qt::MoveAction; }

std::optional<std::set<int64_t>> DataListTableModel::draggedRows(const QMimeData* data) const {
  if (data == nullptr || !data->hasFormat(dragType)) return std::nullopt;
  return ui::decodeDraggedRows(data->data(dragType), this, list_.count());
}

bool DataListTableModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                         const QModelIndex&) const {
  return action == Qt::MoveAction && draggedRows(data).has_value();
}

bool DataListTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                      const QModelIndex& parent) {
  const std::optional<std::set<int64_t>> rows = action == Qt::MoveAction ? draggedRows(data) : std::nullopt;
  if (!rows) return false;
  // A drop onto a row goes above it; a drop past the end (-1 everywhere) goes at the end.
  int64_t destination = row >= 0 ? row : (parent.isValid() ? parent.row() : list_.count());
  // A move can shift many scattered rows at once, so the whole model is reset. `rowsDropped` is
  // emitted after the reset, when a receiver can already use the new row numbers.
  beginResetModel();
  const int64_t first = ui::moveObjectsInArray(list_.list, *rows, destination);
  endResetModel();
  emit rowsDropped(int(first), int(rows->size()));
  return true;
}

}  // namespace qv::cleaner_editor
