// FileSystemItem is what File and Folder share: an absolute, normalised path at which, when the
// object was made, something of its kind existed. Paths are UTF-8. A folder's path always ends with
// "/", a file's never does; `name` is the last component (for a folder without the "/"; the root
// folder's name is empty).
//
// Path rules, applied by every construction (and by FileSystem's createFile and createFolder):
//  - "/..." is absolute; a leading "~" is replaced by the home folder (~bob/x is $HOME + "bob/x";
//    no other users are looked up) and counts as absolute; anything else is relative.
//  - Each "../" is resolved in turn: the text before it is opened as a folder and everything up to
//    and including the "../" becomes that folder's parent's path. A prefix that is no folder, or
//    the root (which has no parent), fails with "Invalid path given: " and the path as it stood.
//  - A relative path without "../" is put under the current directory. Nothing else changes: "./",
//    "//" and a final ".." stay as they are.
// An empty path fails with "Empty path given"; a path where nothing, or something of the other kind,
// exists fails with "Invalid path given: " and the normalised path.
//
// An item follows its own renames and moves but not changes made by anything else; after remove()
// it keeps its old path. Operations report failures as the texts "Failed to rename item: ",
// "Failed to move item: ", "Failed to copy item: " and "Failed to delete item: ", followed by the
// item's description ("File(name: a.txt, path: /tmp/a.txt)"); the item is changed only after the
// file system reported success. Two items are equal when their kinds and paths are.
//
// Not thread-safe: an item is used from one thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "components/FileManager.h"
#include "platform/Result.h"
#include "platform/Value.h"

namespace qv {

class Folder;

class FileSystemItem {
 public:
  enum class Kind { File, Folder };

  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  Kind kind() const { return kind_; }
  const std::shared_ptr<FileManager>& fileManager() const { return fileManager_; }

  // The name split at its last ".": "report.final.txt" has the extension "txt" and the base name
  // "report.final"; "a." has the empty extension; ".profile" the extension "profile" and the empty
  // base name; a name without a dot has no extension.
  std::optional<std::string> nameExtension() const;
  std::string nameWithoutExtension() const;

  // The folder this item lies in; nothing for the root folder or when it cannot be opened.
  std::optional<Folder> parentFolder() const;

  // Read from the file system on first use and kept (renames and moves do not reload it); nothing
  // when the item's attributes cannot be read. Assigning replaces the kept date.
  std::optional<Date> modificationDate() const;
  void setModificationDate(Date date) { modificationDate_ = date; }

  std::string description() const;

  // Renames within the parent folder. With `keepExtension`, the item's extension is appended to
  // `newName` unless it already ends with it.
  Result<void> rename(std::string newName, bool keepExtension);
  Result<void> moveInto(const Folder& destination);
  // Removes the item (a folder with all its contents).
  Result<void> remove() const;

  friend bool operator==(const FileSystemItem& a, const FileSystemItem& b) {
    return a.kind_ == b.kind_ && a.path_ == b.path_;
  }

  // The path rules above, with `fileManager` giving the current directory.
  static Result<std::string> normalizedPath(std::string path, const FileManager& fileManager);
  // "/a/b.txt" and "/a/b/" lie in "/a", "/a" and "/a/" in "/"; the root has no parent path.
  static std::optional<std::string> parentPath(std::string_view path);

 protected:
  static Result<FileSystemItem> make(std::string path, Kind kind, std::shared_ptr<FileManager> fileManager);
  Error operationError(std::string_view failure) const;

 private:
  FileSystemItem(std::string path, Kind kind, std::shared_ptr<FileManager> fileManager);

  std::string path_;
  std::string name_;
  mutable std::optional<Date> modificationDate_;
  Kind kind_;
  std::shared_ptr<FileManager> fileManager_;
};

}  // namespace qv
