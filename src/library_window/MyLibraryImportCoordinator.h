// The library window's import page coordinator: it shows the import page (LibraryImportController)
// and hands it the files the application gives the window. `finish` does nothing: an import is
// complete when it runs, and the window saves the library when the page is left.
//
// Main thread only. The navigation controller outlives the coordinator.
#pragma once

#include <QPointer>

#include <filesystem>
#include <memory>
#include <vector>

#include "library_window/LibraryImportTarget.h"
#include "ui_platform/Coordinator.h"

namespace qv {
class MyLibrary;
class TokenNameLookup;
}
namespace qv::ui {
class QVNavigationController;
}

namespace qv::library_window {

class LibraryImportController;

class MyLibraryImportCoordinator : public ui::Coordinator, public LibraryImportTarget {
 public:
  // `names` (the client facade) names group entries that neither the files nor the run name.
  MyLibraryImportCoordinator(ui::QVNavigationController& navigationController, std::weak_ptr<MyLibrary> myLibrary,
                             std::shared_ptr<const TokenNameLookup> names = nullptr);

  void start() override;
  void finish() override {}
  // The localised "Import".
  String title() const override;

  // Lists `files` on the page, but none that it lists already: the application may hand one file
  // over more than once. Nothing before `start`.
  void importFiles(const std::vector<std::filesystem::path>& files) override;

  // The page while it is alive, else null.
  LibraryImportController* mainController() const;

 private:
  ui::QVNavigationController& navigationController_;
  std::weak_ptr<MyLibrary> myLibrary_;
  std::shared_ptr<const TokenNameLookup> names_;
  QPointer<QWidget> mainController_;
};

}  // namespace qv::library_window
