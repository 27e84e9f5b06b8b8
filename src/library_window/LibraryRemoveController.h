// LibraryRemoveController is the remove page of the library window: the export page's list,
// search field and selection, with a Delete button instead of the export choices. Delete asks with
// the removal alert (a sheet with the option "Backup MyLibrary before deleting", on each time) and
// has the removal logic (library/MyLibraryRemoveCoordinator.h) remove the selected rows of the
// filtered list. When the backup the user asked for fails, nothing is removed and the page says so.
// The page hands out no files to drags.
//
// Main thread only.
#pragma once

#include <memory>

#include "library/LibraryRemovePage.h"
#include "library_window/LibraryExportController.h"

namespace qv {
class MyLibraryRemoveCoordinator;
}
namespace qv::ui {
class AlertPresenter;
}

namespace qv::library_window {

class LibraryRemoveController : public LibraryExportController, public LibraryRemovePage {
  Q_OBJECT
 public:
  explicit LibraryRemoveController(QWidget* parent = nullptr);
  ~LibraryRemoveController() override;

  // The removal logic, which the page answers as its page; null or gone: Delete removes nothing.
  void setRemoveCoordinator(std::weak_ptr<qv::MyLibraryRemoveCoordinator> coordinator);
  // Where the alerts are shown; the application's message boxes unless set.
  void setAlertPresenter(ui::AlertPresenter& presenter) { alertPresenter_ = &presenter; }

  // Asks to remove the selected rows.
  void exportSelection() override;

  void confirm(const RemovalAlert& alert, std::function<void(RemovalAnswer)> done) override;
  void refresh() override { LibraryExportController::refresh(); }
  void backupFailed() override;

 private:
  ui::AlertPresenter& alertPresenter() const;

  std::weak_ptr<qv::MyLibraryRemoveCoordinator> coordinator_;
  ui::AlertPresenter* alertPresenter_ = nullptr;
};

}  // namespace qv::library_window
