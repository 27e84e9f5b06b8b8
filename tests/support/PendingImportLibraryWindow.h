// A library window for tests of the shell: it keeps the files it is asked to import, in order,
// and is never visible.
#pragma once

#include <filesystem>
#include <vector>

#include "app/LibraryWindowPort.h"

namespace qv::test {

class PendingImportLibraryWindow final : public app::LibraryWindowPort {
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

}  // namespace qv::test
