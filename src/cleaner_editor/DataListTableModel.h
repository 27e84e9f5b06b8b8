// DataListTableModel shows a CCBatchList as a table: column 0 "Row" is the 1-based row number,
// columns 1 to 4 are A to D and edit the list's rows in place; section rows are drawn bold on a tint. It also carries the search matches
// to highlight (HighlightRangesRole) and drags rows within the one view it serves.
//
// What callers may rely on:
//  - The list is the caller's and must outlive the model; after changing it other than through
//    the model, call reload().
//  - A drag carries the type "com.ostrevan.private.cclist": the dragged row numbers and a tag of
//    this model. A drop is accepted only with this model's tag and only when every row number is
//    within the list, so a stale or foreign payload moves nothing. The drop itself moves the rows,
//    so the dragging view must not remove them afterwards (QVAdvancedTableView does not).
// Main thread only.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "cleaner_editor/DataListEditing.h"
#include "engine/CCBatchList.h"

namespace qv::cleaner_editor {

class DataListTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // QVariantList of QPoint(location, length) per highlighted occurrence in the cell, and for the
  // current match the QPoint of its range (invalid QVariant otherwise).
  static constexpr int HighlightRangesRole = Qt::UserRole + 1;
  static constexpr int CurrentHighlightRole = Qt::UserRole + 2;
  static const QString dragType;  // "application/x-com.ostrevan.private.cclist"

  explicit DataListTableModel(CCBatchList& list, QObject* parent = nullptr);

  void reload();
  // The matches to highlight and the index of the current one (-1 for none); an empty list
  // removes every highlight.
  void setHighlights(std::vector<DataListMatch> matches, int64_t current);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;

 signals:
  // Rows were dropped; the first moved row is now at `row`.
  void rowsDropped(int row, int count);

 private:
  std::optional<std::set<int64_t>> draggedRows(const QMimeData* data) const;

  CCBatchList& list_;
  std::vector<DataListMatch> matches_;
  int64_t current_ = -1;
};

}  // namespace qv::cleaner_editor
