// EditorNavItemModel shows the filtered navigation tree of an EditorNavDataSource to a tree view:
// the section folders at the top level, their filtered items below. Folders are enabled but not
// selectable; items are selectable, and those that may be deleted (cleaners and groups, not the
// "#MYSCRUB" cleaner) may be renamed in place: an edit emits `renameRequested` and changes nothing
// itself, since the tree follows the library. The model holds no copy of the tree: every reload or filter of
// the data source, which makes new nodes, must happen inside `reset`.
//
// Main thread only. The data source must outlive the model.
#pragma once

#include <QAbstractItemModel>

#include <functional>

#include "library_window/EditorNavDataSource.h"

namespace qv::library_window {

class EditorNavItemModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum Role { UuidRole = Qt::UserRole + 1, IsFolderRole };

  explicit EditorNavItemModel(const EditorNavDataSource& dataSource, QObject* parent = nullptr);

  // Runs `change` (a reload or filter of the data source) between the begin and the end of a reset.
  void reset(const std::function<void()>& change);
  // The node of `index`, or null for the root.
  EditorNavNodePtr node(const QModelIndex& index) const;
  // The index of the shown node whose uuid is `uuid` (folders included); invalid when hidden.
  QModelIndex indexOf(const String& uuid) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  void renameRequested(const qv::String& uuid, const QString& name);

 private:
  const std::vector<EditorNavNodePtr>& folders() const { return dataSource_.topItem().filtered(); }

  const EditorNavDataSource& dataSource_;
};

}  // namespace qv::library_window
