// SharedLibraryWindow is the library window as the application shell sees it: each request goes to
// the process's one library window (EditorContainerWindowController::shared), made on first use.
// Asking whether it is visible makes nothing.
//
// Main thread only.
#pragma once

#include "app/LibraryWindowPort.h"

namespace qv::app {

class SharedLibraryWindow final : public LibraryWindowPort {
 public:
  void importFiles(const std::vector<std::filesystem::path>& files) override;
  void show() override;
  bool isVisible() const override;
};

}  // namespace qv::app
