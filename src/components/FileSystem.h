// FileSystem is the root of the file and folder objects: the fixed folders of the user and the
// creation of files and folders at paths (made with their missing parent folders). Every item it
// opens uses its file manager, except currentFolder, which is the default manager's.
//
//  - createFile passes a bad path's error on ("Invalid path given: ...", "Empty path given") and
//    answers "Failed to write to file" for every later failure, the root path included; an existing
//    file is replaced.
//  - createFolder answers "Failed to create folder" for every failure, path errors included; an
//    existing folder is no failure.
//  - The ...IfMissing forms answer what exists and create only when it cannot be opened.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "components/FileSystemItem.h"
#include "components/Folder.h"

namespace qv {

class FileSystem {
 public:
  using Item = FileSystemItem;

  explicit FileSystem(std::shared_ptr<FileManager> fileManager = FileManager::defaultManager())
      : fileManager_(std::move(fileManager)) {}

  const std::shared_ptr<FileManager>& fileManager() const { return fileManager_; }

  Result<Folder> temporaryFolder() const;
  Result<Folder> homeFolder() const;
  Result<Folder> currentFolder() const;
  std::optional<Folder> documentsFolder() const;
  std::optional<Folder> libraryFolder() const;

  Result<File> createFile(const std::string& path, std::string_view contents) const;
  Result<File> createFileIfMissing(const std::string& path, std::string_view contents) const;
  Result<Folder> createFolder(const std::string& path) const;
  Result<Folder> createFolderIfMissing(const std::string& path) const;

 private:
  std::shared_ptr<FileManager> fileManager_;
};

}  // namespace qv
