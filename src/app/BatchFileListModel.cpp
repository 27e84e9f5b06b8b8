/*
 * Keeps the files to clean in a vector, for their order, and their canonical paths in a set, for
 * spotting repeats. Direct additions and drops both pass through newFiles, which runs the
 * collecting function and filters out listed files; the drop check uses the same step without
 * changing the list. The vector and the set must change together, between the begin and end calls
 * that keep attached views in step.
 */
#include "app/BatchFileListModel.h"

#include <QMimeData>
#include <QUrl>

namespace qv::app {

namespace fs = std::filesystem;

namespace {

fs::path canonicalOf(const fs::path& file) {
  std::error_code error;
  // Resolves links and dots as far as the path exists, so a link and its target count as one file.
  // On an error nothing is thrown; the fallback tidies the absolute path as text, without
  // following links.
  fs::path canonical = fs::weakly_canonical(file, error);
  if (error) canonical = fs::absolute(file, error).lexically_normal();
  return canonical;
}

std::vector<fs::path> localFiles(const QMimeData* data) {
  std::vector<fs::path> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths.emplace_back(url.toLocalFile().toStdString());
  }
  return paths;
}

QString toQString(const fs::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

BatchFileListModel::BatchFileListModel(Collect collect, QObject* parent)
    : QAbstractTableModel(parent), collect_(std::move(collect)) {}

std::vector<fs::path> BatchFileListModel::newFiles(const std::vector<fs::path>& paths) const {
  std::vector<fs::path> added;
  if (paths.empty()) return added;
  // A copy, so that repeats within one addition are caught while the list stays unchanged. If a
  // file and a link to it arrive together, the second insert fails and only the first is kept.
  std::set<fs::path> seen = listed_;
  for (const fs::path& file : collect_(paths)) {
    if (seen.insert(canonicalOf(file)).second) added.push_back(file);
  }
  return added;
}

int BatchFileListModel::addPaths(const std::vector<fs::path>& paths) {
  const std::vector<fs::path> added = newFiles(paths);
  // An empty addition must stop here: with three rows listed it would announce rows 3 to 2, while
  // two new files correctly give 3 to 4.
  if (added.empty()) return 0;
  const int first = static_cast<int>(files_.size());
  beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
  for (const fs::path& file : added) {
    listed_.insert(canonicalOf(file));
    files_.push_back(file);
  }
  endInsertRows();
  return static_cast<int>(added.size());
}

void BatchFileListModel::removeRowsAt(const std::set<int>& rows) {
  // From the last row up, so that the rows still to go keep their numbers.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row < 0 || *row >= rowCount()) continue;
    beginRemoveRows({}, *row, *row);
    // The set entry goes first, because its key is made from the path that the next line erases.
    listed_.erase(canonicalOf(files_[static_cast<size_t>(*row)]));
    files_.erase(files_.begin() + *row);
    endRemoveRows();
  }
}

void BatchFileListModel::clear() {
  beginResetModel();
  files_.clear();
  listed_.clear();
  endResetModel();
}

int BatchFileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(files_.size());
}

int BatchFileListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant BatchFileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const fs::path& file = files_[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    return index.column() == FileNameColumn ? toQString(file.filename()) : toQString(file.parent_path());
  }
  if (role == Qt::ToolTipRole) return toQString(file);
  return {};
}

QVariant BatchFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == FileNameColumn ? tr("Name") : tr("Folder");
}

Qt::ItemFlags BatchFileListModel::flags(const QModelIndex& index) const {
  // The table as a whole takes drops, so a drop on a row adds to the list like any other.
  return QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
}

QStringList BatchFileListModel::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

Qt::DropActions BatchFileListModel::supportedDropActions() const { return Qt::CopyAction | Qt::LinkAction; }

bool BatchFileListModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const {
  // A drop holding only files already listed is refused.
  return !newFiles(localFiles(data)).empty();
}

bool BatchFileListModel::dropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) {
  return addPaths(localFiles(data)) > 0;
}

}  // namespace qv::app
