// Shared by the library tests: a private Application Support folder and a counter of change notices.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/EngineLibrary.h"
#include "platform/NotificationCenter.h"

namespace qv::testing {

// Points $XDG_DATA_HOME at a fresh temporary folder for the life of the object.
class TemporaryDataHome {
 public:
  TemporaryDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-library-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  ~TemporaryDataHome() {
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path backups() const { return root_ / "Quorvane" / "Backups"; }

 private:
  std::filesystem::path root_;
};

// Counts the change notices of one library.
class LibraryChangeCounter {
 public:
  explicit LibraryChangeCounter(const UserLibrary& library)
      : observation_(platform::NotificationCenter::defaultCenter().addObserver(
            String(LibraryDidChangeNotification), [this](const platform::Notification&) { ++calls; },
            &library)) {}
  LibraryChangeCounter(const LibraryChangeCounter&) = delete;
  LibraryChangeCounter& operator=(const LibraryChangeCounter&) = delete;

  int calls = 0;

 private:
  platform::NotificationCenter::Observation observation_;
};

}  // namespace qv::testing
