// Folder is a FileSystemItem of kind folder: it opens, tests for and creates files and subfolders
// inside it, lists its contents (FileSystemSequence) and moves or removes them in one call. A name
// given to it may hold "/" and so reach deeper ("sub/a.txt").
//
//  - open("") is the current directory; a path without a closing "/" gets one.
//  - createFile replaces an existing file; createSubfolder fails for one that exists
//    ("Failed to create folder"); the ...IfMissing forms answer what exists and make only what
//    does not (createFileIfMissing asks `contents` only then).
//  - createTextFile converts the text first and makes no file when it cannot be converted.
//  - Listings skip names starting with "." unless `includeHidden`; recursive ones never enter a
//    symbolically linked folder (the link itself is listed), so a cycle of links cannot make them
//    endless.
//  - moveContentsInto and removeContents act on the files, then the subfolders; the first failure
//    ends them and what was done before it stays done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "components/File.h"
#include "components/FileSystemItem.h"

namespace qv {

template <typename Element>
class FileSystemSequence;

class Folder : public FileSystemItem {
 public:
  static constexpr std::string_view CreatingFolderFailed = "Failed to create folder";

  static Result<Folder> open(std::string path,
                             std::shared_ptr<FileManager> fileManager = FileManager::defaultManager());
  static Result<Folder> current();
  static Result<Folder> home();
  static Result<Folder> temporary();

  Result<File> fileNamed(const std::string& name) const;
  bool hasFile(const std::string& name) const { return fileNamed(name).ok(); }
  Result<Folder> subfolderNamed(const std::string& name) const;
  bool hasSubfolder(const std::string& name) const { return subfolderNamed(name).ok(); }

  Result<File> createFile(const std::string& name, std::string_view contents = {}) const;
  Result<File> createTextFile(const std::string& name, StringView text,
                              const platform::TextEncoding& encoding = platform::TextEncodings::utf8()) const;
  Result<File> createFileIfMissing(const std::string& name, const std::function<std::string()>& contents) const;
  Result<Folder> createSubfolder(const std::string& name) const;
  Result<Folder> createSubfolderIfMissing(const std::string& name) const;

  FileSystemSequence<File> files() const;
  FileSystemSequence<Folder> subfolders() const;
  FileSystemSequence<File> fileSequence(bool recursive, bool includeHidden) const;
  FileSystemSequence<Folder> subfolderSequence(bool recursive, bool includeHidden) const;

  Result<void> moveContentsInto(const Folder& destination, bool includeHidden) const;
  Result<void> removeContents(bool includeHidden) const;
  // Copies the folder with its contents into `destination`; the copy is opened with the default
  // file manager.
  Result<Folder> copyInto(const Folder& destination) const;

 private:
  explicit Folder(FileSystemItem item) : FileSystemItem(std::move(item)) {}
  std::string pathInside(const std::string& name) const { return path() + name; }
};

}  // namespace qv

// The listings need Folder complete, and every user of Folder may list.
#include "components/FileSystemSequence.h"
