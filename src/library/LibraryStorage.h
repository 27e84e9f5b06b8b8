// LibraryStorage holds the cleaner and group entries of a library file as raw dictionaries, by
// uuid, and writes them back in the library file's form (MyLibrary.h): {"version": 2,
// "min_required": "9.0", "contents": {"groups": {...}, "cleaners": {...}}}.
//
// What callers may rely on:
//  - Entries are addressed by scope: "cleaners" or "groups" (LibraryKey); any other scope names
//    nothing. An entry stored through `update` has "datatype" set to its scope string.
//  - `load` reads the file by the library's rules: "version" 2 (anything else loads nothing), a
//    section is taken only when all its values are dictionaries. A save never replaces a file that
//    was not loaded whole: such a file (damaged, of another version, a refused section) is first
//    copied aside into "Backups" (LibraryBackup::keepAside), and while that copy cannot be made the
//    save is refused. A missing file has nothing to lose.
//  - `save` writes atomically under the file's FileLock (first removing what killed saves left); a
//    failure prints "URL: " with the file's
//    address and "Error: " with the reason, and answers false.
//
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "library/MyLibrary.h"

namespace qv {

struct LibraryRawContent {
  Value::Dictionary content;  // uuid to entry
};

class LibraryStorage {
 public:
  explicit LibraryStorage(std::optional<std::filesystem::path> fileURL) : fileURL_(std::move(fileURL)) {}

  const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }
  const LibraryRawContent& cleanersRaw() const { return cleanersRaw_; }
  const LibraryRawContent& groupsRaw() const { return groupsRaw_; }
  int64_t versionRaw() const { return versionRaw_; }
  LibraryFormat versionFormat() const { return versionFormat_; }
  const String& minRequired() const { return minRequired_; }

  // Replaces the entries with the file's (see above). Without a file, nothing happens.
  void load();
  void update(StringView scope, const String& uuid, Value::Dictionary dictionary, bool save);
  // The entries of the scope that are dictionaries, in no particular order.
  std::vector<Value::Dictionary> entries(StringView scope) const;
  void remove(const String& uuid, bool cleaner);
  // Answers whether the file was written (true without a file: there is nothing to write).
  bool save();

 private:
  LibraryRawContent* content(StringView scope);
  const LibraryRawContent* content(StringView scope) const;
  std::string writeFile();

  std::optional<std::filesystem::path> fileURL_;
  LibraryRawContent cleanersRaw_;
  LibraryRawContent groupsRaw_;
  int64_t versionRaw_ = 0;
  LibraryFormat versionFormat_ = LibraryFormat::unknown;
  String minRequired_;
  bool unloadedFileToKeep_ = false;  // the file exists but was not loaded whole, nor copied aside
};

}  // namespace qv
