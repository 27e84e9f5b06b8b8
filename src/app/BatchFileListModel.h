// BatchFileListModel is the file list of the batch file window: the files to clean in the order
// they were added, shown in two columns, "filename" (the file's name) and "path" (its folder).
//
// What callers may rely on:
//  - Every addition goes through the collecting function the model is made with (the window's
//    FileCollector), so a folder adds the files inside it that the function collects, and
//    everything else is left out silently.
//  - A file is listed once: a file already listed, or reached twice in one addition, is not added
//    again (files count as the same when their canonical paths are), so a run never cleans it twice.
//  - Drops of file URLs (text/uri-list) are accepted when they add at least one file, wherever they
//    land in the table.
//
// Cost: an addition or a drop check runs one collection over the given paths.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace qv::app {

class BatchFileListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using Collect = std::function<std::vector<std::filesystem::path>(const std::vector<std::filesystem::path>&)>;
  enum Column { FileNameColumn, PathColumn, ColumnCount };

  explicit BatchFileListModel(Collect collect, QObject* parent = nullptr);

  const std::vector<std::filesystem::path>& files() const { return files_; }
  // Answers how many files were added.
  int addPaths(const std::vector<std::filesystem::path>& paths);
  // Removes the rows in `rows` (rows out of range are ignored).
  void removeRowsAt(const std::set<int>& rows);
  void clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  QStringList mimeTypes() const override;
  Qt::DropActions supportedDropActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 private:
  // The files `paths` collect to that are not listed yet, each once.
  std::vector<std::filesystem::path> newFiles(const std::vector<std::filesystem::path>& paths) const;

  Collect collect_;
  std::vector<std::filesystem::path> files_;
  std::set<std::filesystem::path> listed_;  // canonical paths of files_
};

}  // namespace qv::app
