// A page coordinator that takes files to import (the import page): the library window hands it
// the files it is asked to import once that page is shown.
#pragma once

#include <filesystem>
#include <vector>

namespace qv::library_window {

class LibraryImportTarget {
 public:
  virtual ~LibraryImportTarget() = default;
  virtual void importFiles(const std::vector<std::filesystem::path>& files) = 0;
};

}  // namespace qv::library_window
