// ActionSourceListModel shows the palette's rows (`ActionInfo`) as a one-column table, and turns a
// dragged row into a new atom in its pasteboard form.
//
// Rows: a group row (`isGroup`) is a header, or a separator when its name is "-"; only rows that
// are not groups can be selected or dragged. Display text of an ordinary row is two spaces and the
// name; of a header the name in upper case; a separator shows nothing. An ordinary row's tool tip is
// "-- name --\n\ndescription\n".
//
// Main thread only.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "engine/ActionInfo.h"

namespace qv::cleaner_editor {

class ActionSourceListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The kind of cell a row is drawn with; the names are the cell identifiers.
  enum class Cell { main, separator, group };
  enum Role {
    CellRole = Qt::UserRole + 1,  // Cell, as int
    ActionIDRole,                 // the row's action identifier (`value`)
    CategoryRole,                 // ActionInfo::categoryColor(), as int
  };

  using QAbstractTableModel::QAbstractTableModel;

  // Replaces every row (a model reset).
  void setRows(std::vector<ActionInfo> rows);
  const std::vector<ActionInfo>& rows() const { return rows_; }
  // REQUIRES: 0 <= row < rowCount().
  const ActionInfo& row(int row) const { return rows_[static_cast<size_t>(row)]; }

  static Cell cellFor(const ActionInfo& row);
  static QString cellIdentifier(Cell cell);  // "MainCell", "SeparatorCell", "GroupCell"
  // The row height in device-independent pixels: 25 ordinary, 10 separator, 35 header.
  static int heightFor(Cell cell);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The atom pasteboard type's MIME type.
  QStringList mimeTypes() const override;
  // New atoms for the draggable rows among `indexes`, in table order (ActionInfo::makeActionAtom),
  // in the atom pasteboard form (ActionAtomMimeData.h); nullptr when none is draggable.
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

 private:
  std::vector<ActionInfo> rows_;
};

}  // namespace qv::cleaner_editor
