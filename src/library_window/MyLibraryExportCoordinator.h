// The library window's export page coordinator: it shows the export page (LibraryExportController)
// over the library's groups and cleaners and hands the page's choices to the export logic
// (qv::MyLibraryExportCoordinator, library/MyLibraryExportCoordinator.h), whose panels are the
// page's file dialogs. `finish` does nothing: the page has nothing to save.
//
// Main thread only. The navigation controller outlives the coordinator; the library lives at least
// as long as the coordinator once it started.
#pragma once

#include <QPointer>

#include <memory>

#include "library_window/LibraryPageRows.h"
#include "ui_platform/Coordinator.h"

namespace qv {
class MyLibrary;
class MyLibraryExportCoordinator;
}
namespace qv::ui {
class QVNavigationController;
}

namespace qv::library_window {

class LibraryExportController;

class MyLibraryExportCoordinator : public ui::Coordinator {
 public:
  MyLibraryExportCoordinator(ui::QVNavigationController& navigationController, std::weak_ptr<MyLibrary> myLibrary);
  ~MyLibraryExportCoordinator() override;

  void start() override;
  void finish() override {}
  // The localised "Export".
  String title() const override;

  // The page while it is alive, else null.
  LibraryExportController* mainController() const;
  // The export logic; null before `start`.
  qv::MyLibraryExportCoordinator* exporter() const { return exporter_.get(); }

 private:
  ui::QVNavigationController& navigationController_;
  std::weak_ptr<MyLibrary> myLibrary_;
  std::shared_ptr<MyLibrary> library_;  // held while the export logic points at it
  std::shared_ptr<qv::MyLibraryExportCoordinator> exporter_;
  QPointer<QWidget> mainController_;
};

}  // namespace qv::library_window
