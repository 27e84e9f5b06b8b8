// What the application shell asks of the library window: import files through its import page,
// come to the front, and tell whether it is on screen. The library window implements it
// (SharedLibraryWindow).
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

}  // namespace qv::app
