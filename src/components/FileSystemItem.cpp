/*
 * Resolves paths to absolute ones, checks that something of the wanted kind is there, and then
 * renames, moves or removes it through the item's file manager. make normalises the path and asks
 * the manager what lies there before it calls the private constructor, which derives the name from
 * the path. From then on path_ and name_ have to agree, so rename and moveInto touch them only
 * after the manager has reported success.
 */
#include "components/FileSystemItem.h"

#include <algorithm>
#include <vector>

#include "components/Folder.h"
#include "platform/Folders.h"

namespace qv {
namespace {

// The parts between "/" characters, empty ones included ("/a/" gives "", "a", "").
std::vector<std::string_view> pathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', start)) {
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  parts.push_back(path.substr(start));
  return parts;
}

Error invalidPath(std::string_view path) { return Error{"Invalid path given: " + std::string(path)}; }

}  // namespace

Result<std::string> FileSystemItem::normalizedPath(std::string path, const FileManager& fileManager) {
  bool absolute = path.starts_with('/');
  if (path.starts_with('~')) {
    path = platform::Folders::home().string() + path.substr(1);
    absolute = true;
  }
  bool replaced = false;
  // Takes the first "../" each round and searches the rebuilt path again. With existing folders,
  // "/a/b/../../c" has the prefix "/a/b/", whose parent gives "/a/../c"; then the prefix "/a/"
  // gives "/c".
  for (size_t parent = path.find("../"); parent != std::string::npos; parent = path.find("../")) {
    // A path that starts with "../" has an empty prefix, which Folder::open takes as the current
    // directory. The parent's path is absolute, so a replaced path needs no base put before it.
    Result<Folder> folder = Folder::open(path.substr(0, parent));
    std::optional<Folder> parentFolder = folder ? folder->parentFolder() : std::nullopt;
    if (!parentFolder) return invalidPath(path);  // no such folder, or the root
    path = parentFolder->path() + path.substr(parent + 3);
    replaced = true;
  }
  if (absolute || replaced) return path;
  const std::string current = fileManager.currentDirectoryPath();
  if (current.empty()) return invalidPath(path);  // the current directory is gone
  return current + "/" + path;
}

std::optional<std::string> FileSystemItem::parentPath(std::string_view path) {
  if (path == "/") return std::nullopt;
  std::vector<std::string_view> parts = pathParts(path);
  // A closing "/" leaves an empty last part, so two parts go: "/a/b/" splits into "", "a", "b", ""
  // and keeps "/a". "/b.txt" keeps just its empty first part, which joins to nothing and is
  // answered as "/".
  parts.resize(parts.size() - (path.ends_with('/') ? std::min<size_t>(2, parts.size()) : 1));
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += '/';
    joined += parts[i];
  }
  return joined.empty() ? "/" : joined;
}

Result<FileSystemItem> FileSystemItem::make(std::string path, Kind kind, std::shared_ptr<FileManager> fileManager) {
  if (path.empty()) return Error{"Empty path given"};
  Result<std::string> normalized = normalizedPath(std::move(path), *fileManager);
  if (!normalized) return normalized.error();
  const std::optional<FileManager::ItemKind> found = fileManager->itemAt(*normalized);
  const FileManager::ItemKind wanted = kind == Kind::Folder ? FileManager::ItemKind::Folder : FileManager::ItemKind::File;
  // An empty `found` is unequal to either kind, so a missing item and one of the other kind fail
  // alike.
  if (found != wanted) return invalidPath(*normalized);
  return FileSystemItem(std::move(normalized).value(), kind, std::move(fileManager));
}

FileSystemItem::FileSystemItem(std::string path, Kind kind, std::shared_ptr<FileManager> fileManager)
    : path_(std::move(path)), kind_(kind), fileManager_(std::move(fileManager)) {
  // Splits path_, since the parameter has been moved from. A folder's closing "/" makes the last
  // part empty, so its name is the part before: "/a/b/" gives "b" and "/" gives the empty name.
  const std::vector<std::string_view> parts = pathParts(path_);
  name_ = kind_ == Kind::Folder && parts.size() >= 2 ? parts[parts.size() - 2] : parts.back();
}

std::optional<std::string> FileSystemItem::nameExtension() const {
  const size_t dot = name_.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return name_.substr(dot + 1);
}

std::string FileSystemItem::nameWithoutExtension() const {
  const std::optional<std::string> extension = nameExtension();
  if (!extension) return name_;
  return name_.substr(0, name_.size() - extension->size() - 1);
}

std::optional<Folder> FileSystemItem::parentFolder() const {
  const std::optional<std::string> parent = parentPath(path_);
  if (!parent) return std::nullopt;
  Result<Folder> folder = Folder::open(*parent, fileManager_);
  if (!folder) return std::nullopt;
  return std::move(folder).value();
}

std::optional<Date> FileSystemItem::modificationDate() const {
  // A failed read keeps nothing, so the next call asks the file system again.
  if (!modificationDate_) modificationDate_ = fileManager_->modificationDate(path_);
  return modificationDate_;
}

std::string FileSystemItem::description() const {
  return std::string(kind_ == Kind::File ? "File" : "Folder") + "(name: " + name_ + ", path: " + path_ + ")";
}

Error FileSystemItem::operationError(std::string_view failure) const {
  return Error{"Failed to " + std::string(failure) + " item: " + description()};
}

Result<void> FileSystemItem::rename(std::string newName, bool keepExtension) {
  const std::optional<Folder> parent = parentFolder();
  if (!parent) return operationError("rename");
  // Renaming "a.txt" to "b" or "b.txt" gives "b.txt", but "b.md" becomes "b.md.txt". Folders with
  // a dot in their name are treated the same way.
  if (const std::optional<std::string> extension = nameExtension();
      keepExtension && extension && !newName.ends_with("." + *extension)) {
    newName += "." + *extension;
  }
  std::string target = parent->path() + newName;
  if (kind_ == Kind::Folder && !target.ends_with('/')) target += '/';
  if (!fileManager_->moveItem(path_, target)) return operationError("rename");
  name_ = std::move(newName);
  path_ = std::move(target);
  return {};
}

Result<void> FileSystemItem::moveInto(const Folder& destination) {
  // A folder's path ends with "/", so the name can be appended directly; the name itself stays as
  // it was.
  std::string target = destination.path() + name_;
  if (kind_ == Kind::Folder && !target.ends_with('/')) target += '/';
  if (!fileManager_->moveItem(path_, target)) return operationError("move");
  path_ = std::move(target);
  return {};
}

Result<void> FileSystemItem::remove() const {
  if (!fileManager_->removeItem(path_)) return operationError("delete");
  return {};
}

}  // namespace qv
