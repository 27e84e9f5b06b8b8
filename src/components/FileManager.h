// FileManager performs the file-system operations that files and folders are made of, on POSIX and
// std::filesystem. Paths are UTF-8. Every operation answers whether it succeeded and never throws;
// the reason of a failure is not kept (callers report their own error texts).
//
//  - itemAt follows symbolic links: it tells whether something exists and whether it is a folder.
//  - moveItem and copyItem refuse a target that exists; moveItem copies and removes across file
//    systems; copyItem copies folders with their contents and keeps symbolic links as links.
//  - removeItem removes a folder with all its contents (links are removed, never followed) and fails
//    when nothing is there.
//  - createFile writes the whole file atomically, replacing one that exists.
//
// The operations are virtual so that a caller can stand in a manager of its own (tests use one that
// fails on demand). defaultManager() is the process's one plain manager. Thread-safe as the
// underlying system calls are; the current directory is the process's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace qv {

class FileManager {
 public:
  enum class ItemKind { File, Folder };

  virtual ~FileManager() = default;

  static const std::shared_ptr<FileManager>& defaultManager();

  // What is at `path` (links followed), or nothing.
  virtual std::optional<ItemKind> itemAt(const std::string& path) const;
  // Whether `path` itself is a symbolic link (not followed).
  virtual bool isSymbolicLink(const std::string& path) const;
  // The names of the entries of a folder, without "." and "..", in no particular order.
  virtual std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path) const;
  virtual std::optional<Date> modificationDate(const std::string& path) const;
  // The bytes of the file at `path` (links followed), or nothing when it is missing, no file or
  // cannot be read.
  virtual std::optional<std::string> contentsAtPath(const std::string& path) const;

  virtual bool moveItem(const std::string& from, const std::string& to);
  virtual bool copyItem(const std::string& from, const std::string& to);
  virtual bool removeItem(const std::string& path);
  // With `intermediates`, missing parents are made too and an existing folder is no failure;
  // without, the folder must not exist yet.
  virtual bool createDirectory(const std::string& path, bool intermediates);
  virtual bool createFile(const std::string& path, std::string_view contents);

  // Empty when the current directory no longer exists.
  virtual std::string currentDirectoryPath() const;
  // $TMPDIR when set, else /tmp.
  virtual std::string temporaryDirectory() const;
  // $XDG_DOCUMENTS_DIR when absolute, else ~/Documents.
  virtual std::string documentsDirectory() const;
  // The per-user data folder ($XDG_DATA_HOME, else ~/.local/share).
  virtual std::string libraryDirectory() const;
};

}  // namespace qv
