// What the application shell asks of the library window: import files through its import page,
// come to the front, and tell whether it is on screen. The library window implements it;
// PendingImportLibraryWindow keeps what it is asked, for tests of the shell.
#pragma once

#include <filesystem>
#include <vector>

namespace qv::app {

class LibraryWindowPort {
 public:
  virtual ~LibraryWindowPort() = default;
  // Navigates to the import page and hands it `files`. REQUIRES: `files` is not empty.
  virtual void importFiles(const std::vector<std::filesystem::path>& files) = 0;
  virtual void show() = 0;
  virtual bool isVisible() const = 0;
};

// Keeps the files asked for, in order, for the import page to take when it comes; never visible.
class PendingImportLibraryWindow final : public LibraryWindowPort {
 public:
  void importFiles(const std::vector<std::filesystem::path>& files) override {
    pendingFiles_.insert(pendingFiles_.end(), files.begin(), files.end());
  }
  void show() override {}
  bool isVisible() const override { return false; }

  const std::vector<std::filesystem::path>& pendingFiles() const { return pendingFiles_; }

 private:
  std::vector<std::filesystem::path> pendingFiles_;
};

}  // namespace qv::app
