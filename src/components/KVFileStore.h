// KVFileStore is the state of a key-value store that keeps its entries as files: the file manager
// it works through, the location of its data, the extension of its entry files and the name of its
// version folder. Every field can be read and replaced. It defines no operations on entries yet:
// no part of the system stores anything through it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "components/FileManager.h"

namespace qv {

class KVFileStore {
 public:
  KVFileStore(std::shared_ptr<FileManager> fileManager, std::optional<std::filesystem::path> databaseURL,
              std::string fileExtension, std::string fileVersFolder)
      : fileManager_(std::move(fileManager)),
        databaseURL_(std::move(databaseURL)),
        fileExtension_(std::move(fileExtension)),
        fileVersFolder_(std::move(fileVersFolder)) {}

  const std::shared_ptr<FileManager>& fileManager() const { return fileManager_; }
  void setFileManager(std::shared_ptr<FileManager> fileManager) { fileManager_ = std::move(fileManager); }
  const std::optional<std::filesystem::path>& databaseURL() const { return databaseURL_; }
  void setDatabaseURL(std::optional<std::filesystem::path> url) { databaseURL_ = std::move(url); }
  const std::string& fileExtension() const { return fileExtension_; }
  void setFileExtension(std::string extension) { fileExtension_ = std::move(extension); }
  const std::string& fileVersFolder() const { return fileVersFolder_; }
  void setFileVersFolder(std::string folder) { fileVersFolder_ = std::move(folder); }

 private:
  std::shared_ptr<FileManager> fileManager_;
  std::optional<std::filesystem::path> databaseURL_;
  std::string fileExtension_;
  std::string fileVersFolder_;
};

}  // namespace qv
