// FileCollector turns a list of paths (files and folders) into the files to clean: those whose type
// (FileType.h) conforms to one of its types, or whose extension is one of its extensions.
//
// What callers may rely on:
//  - A folder is walked deeply, depth first, each folder's entries in byte order of their names.
//    Hidden entries (names starting with ".") are skipped with everything inside them, and so are
//    symbolic links to folders, so a walk never leaves the given folders and never loops. A
//    package (an RTFD document, say) is one entry and is not entered, also when it is given
//    directly. A folder is collected too when it validates.
//  - A path that does not exist is skipped silently. An entry whose type cannot be read is not
//    collected and writes "Error getting NSURLTypeIdentifierKey from <path>" to the system log; a
//    folder that cannot be listed writes "Error: <reason> found for <path>"; the walk goes on.
//  - Entries come in the order of the given paths; duplicates stay (a file given directly and again
//    inside a given folder is listed twice). Each call writes "collected files: (...)" to the
//    system log and keeps its result in `collection()` until the next call.
//
// Cost: one stat per entry and a type query per entry (a read of at most 64 KiB for a file whose
// extension names no type). The walk keeps one listing per open folder level, not the whole tree.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/Result.h"
#include "platform/String.h"

namespace qv {

class FileCollector {
 public:
  // Lower-case extensions without the dot; nullopt empties the list.
  void setExtensions(std::optional<std::vector<String>> extensions);
  void setUTITypes(std::vector<String> types);

  // Whether `type` conforms to one of the types.
  bool matchesType(StringView type) const;
  // Whether the file or folder at `path` is wanted: its type matches, else its lowered extension is
  // in the list (an empty extension matches only an empty entry).
  bool validateFileURL(const std::filesystem::path& path) const;

  std::vector<std::filesystem::path> collectFiles(const std::vector<std::filesystem::path>& paths);
  std::vector<std::filesystem::path> collectFiles(const std::vector<std::filesystem::path>& paths,
                                                  std::vector<String> types);

  const std::vector<String>& extensionList() const { return extensionList_; }
  const std::vector<String>& utiArray() const { return utiArray_; }
  const std::vector<std::filesystem::path>& collection() const { return collection_; }

 private:
  bool validate(const std::filesystem::path& path, const Result<String>& type) const;
  void walk(const std::filesystem::path& folder);

  std::vector<String> extensionList_;
  std::vector<String> utiArray_;
  std::vector<std::filesystem::path> collection_;
};

}  // namespace qv
