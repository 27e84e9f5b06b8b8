// Copies of the library file in the "Backups" folder of the application's Application Support
// folder. Names are never reused: when a name is taken (two backups in one second), " 2", " 3" ...
// is added before the extension, and an existing file is never replaced.
#pragma once

#include <filesystem>
#include <optional>

namespace qv {

class LibraryBackup {
 public:
  // A zip archive "quorvane9-<local yyyy-MM-dd-HHmmss>.zip" holding `libraryFile` alone, under its
  // own name. None, with a log line, when the folder or the archive cannot be made.
  static std::optional<std::filesystem::path> archive(const std::filesystem::path& libraryFile);
  // A byte-for-byte copy "<name>-unloaded-<local yyyy-MM-dd-HHmmss><extension>" of a library
  // file that could not be loaded. None when it cannot be made.
  static std::optional<std::filesystem::path> keepAside(const std::filesystem::path& libraryFile);

 private:
  // "Backups" below Application Support, made when missing; none, with the log line "Unable to
  // find or create application support directory:\n" and the path, when it cannot be made.
  static std::optional<std::filesystem::path> backupFolder();
};

}  // namespace qv
