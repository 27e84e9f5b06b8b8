// KVFileStore is a key-value store that keeps each entry as one file, through its file manager, in
// the folder `databaseURL`; it implements CRUDDelegate. Every field can be read and replaced.
//
// What callers may rely on:
//  - An entry's file is named after its key, reduced to one safe file name: the key's UTF-8 bytes
//    with every ASCII byte other than a letter, a digit, "-" and "_" written as "%XX" (so the name
//    holds no "/", no dot, no ASCII control character, and is never "." or ".."), then "." and
//    `fileExtension` (nothing when that is empty). Distinct keys get distinct files, and the name
//    gives the key back. A key that is empty, holds a lone surrogate, names the version folder or
//    gives a name longer than 247 bytes (what leaves room for the temporary of an atomic
//    write) is refused.
//  - An entry file holds the value as a binary property list (reading takes any form). Every file
//    is written whole through FileManager::createFile, which replaces it atomically: a failed or
//    interrupted write leaves the entry as it was. The folders are made when first written to.
//  - Before an update or a delete replaces an entry, its previous contents are kept, under the same
//    file name, in the folder `fileVersFolder` inside `databaseURL`; when they cannot be kept, the
//    entry is not changed either. Only the last previous version of each key is kept.
//  - Without a `databaseURL`, or with a `fileExtension` that holds "/" or a `fileVersFolder` that
//    is not one plain folder name, every operation fails.
//
// The six operations below are virtual, so that a derived store can change how keys become files,
// how values are stored, and what it lists. Not thread-safe; one store at a time per folder.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/CRUDDelegate.h"
#include "components/FileManager.h"

namespace qv {

class KVFileStore : public CRUDDelegate {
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

  Result<void> create(const String& key, const Value& value) override;
  Result<Value> read(const String& key) const override;
  Result<void> update(const String& key, const Value& value) override;
  Result<void> remove(const String& key) override;

  // The file of the entry under `key`, whether it exists or not.
  virtual Result<std::filesystem::path> fileURL(const String& key) const;
  // The file that keeps the previous version of the entry under `key`.
  virtual Result<std::filesystem::path> versionURL(const String& key) const;
  // The contents of an entry file holding `value`, and the value of an entry file's contents.
  virtual std::string encodeValue(const Value& value) const;
  virtual Result<Value> decodeValue(std::string_view contents) const;
  // The keys of every entry, in code-unit order; none while the folder does not exist.
  virtual Result<std::vector<String>> allKeys() const;
  // The value the entry under `key` had before its last update or its deletion.
  virtual Result<Value> previousValue(const String& key) const;

 private:
  // `databaseURL`, when it and the names are usable.
  Result<std::filesystem::path> checkedFolder() const;
  Result<std::string> fileName(const String& key) const;
  std::optional<String> keyOfFileName(const std::string& name) const;
  // The file of `key` in `subfolder` of the store's folder (in the folder itself for "").
  Result<std::filesystem::path> fileIn(const std::string& subfolder, const String& key) const;
  // The value in `file`; `missing` is the error when there is no file.
  Result<Value> readFile(const Result<std::filesystem::path>& file, const char* missing) const;
  Result<void> writeFile(const std::filesystem::path& file, std::string_view contents);
  // Copies the existing entry `file` of `key` to its version file.
  Result<void> keepPreviousVersion(const String& key, const std::filesystem::path& file);

  std::shared_ptr<FileManager> fileManager_;
  std::optional<std::filesystem::path> databaseURL_;
  std::string fileExtension_;
  std::string fileVersFolder_;
};

}  // namespace qv
