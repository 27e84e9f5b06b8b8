// GroupItemsTableModel shows the entries of one group as a one-column list, one row per entry,
// and carries the drags that reorder them inside the one view it serves.
//
// What callers may rely on:
//  - The rows are the group's items as they are now; after changing them, call reload(). Without
//    a group there are no rows.
//  - Only label rows are editable; committing an edit calls the label handler and changes nothing
//    by itself. Separator rows are 15 pixels high, the others 25.
//  - A drag carries the type "QV8_ITEMS_MOVE_TYPE": the dragged rows and a tag of this model
//    (RowDragPayload.h). A drop is accepted only with this model's tag and only when every row
//    lies within the list; it calls the move handler with the rows and the row the drop goes
//    before (a drop onto a row goes above it, one past the rows at the end) and moves nothing by
//    itself, so the dragging view must not remove the rows afterwards.
//
// Main thread only.
#pragma once

#include <QAbstractListModel>

#include <functional>
#include <set>

#include "library/MyGroup.h"

namespace qv::library_window {

class GroupItemsTableModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static const QString dragType;  // "application/x-QV8_ITEMS_MOVE_TYPE"
  static constexpr int SeparatorRowHeight = 15;
  static constexpr int RowHeight = 25;

  using MoveHandler = std::function<void(const std::set<int64_t>& rows, int64_t destination)>;
  using LabelHandler = std::function<void(int row, const String& text)>;

  explicit GroupItemsTableModel(QObject* parent = nullptr);

  void setGroup(MyGroupPtr group);
  const MyGroupPtr& group() const { return group_; }
  void reload();
  // The entry of `row`; null outside the rows.
  const GroupItem* item(int row) const;

  void setMoveHandler(MoveHandler handler) { moveHandler_ = std::move(handler); }
  void setLabelHandler(LabelHandler handler) { labelHandler_ = std::move(handler); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // A row's header is as high as its row, so that a header sized to its contents keeps it so.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override;

 private:
  std::optional<std::set<int64_t>> draggedRows(const QMimeData* data) const;

  MyGroupPtr group_;
  MoveHandler moveHandler_;
  LabelHandler labelHandler_;
};

}  // namespace qv::library_window
