/*
 * Forwards the shell's library window requests to the shared controller and keeps no state of its
 * own.
 */
#include "app/SharedLibraryWindow.h"

#include "library_window/EditorContainerWindowController.h"

namespace qv::app {

using library_window::EditorContainerWindowController;

void SharedLibraryWindow::importFiles(const std::vector<std::filesystem::path>& files) {
  EditorContainerWindowController::shared().importFiles(files);
}

void SharedLibraryWindow::show() { EditorContainerWindowController::shared().showWindow(); }

// hasShared must be tested first, because calling shared() would create the window.
bool SharedLibraryWindow::isVisible() const {
  return EditorContainerWindowController::hasShared() && EditorContainerWindowController::shared().isVisible();
}

}  // namespace qv::app
