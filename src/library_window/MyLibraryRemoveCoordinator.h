// The library window's remove page coordinator: it shows the remove page (LibraryRemoveController)
// over the library's groups and cleaners and carries out the removals the page confirms through the
// removal logic (qv::MyLibraryRemoveCoordinator, library/MyLibraryRemoveCoordinator.h): a backup
// first when asked, and no removal when that backup fails. The library file is written by the
// window's next save. `finish` does nothing.
//
// Main thread only. The navigation controller outlives the coordinator; the library lives at least
// as long as the coordinator once it started.
#pragma once

#include <QPointer>

#include <memory>
#include <vector>

#include "library/EditorNavItem.h"
#include "ui_platform/Coordinator.h"

namespace qv {
class MyLibrary;
class MyLibraryRemoveCoordinator;
}
namespace qv::ui {
class QVNavigationController;
}

namespace qv::library_window {

class LibraryRemoveController;

class MyLibraryRemoveCoordinator : public ui::Coordinator {
 public:
  MyLibraryRemoveCoordinator(ui::QVNavigationController& navigationController, std::weak_ptr<MyLibrary> myLibrary);
  ~MyLibraryRemoveCoordinator() override;

  void start() override;
  void finish() override {}
  // The localised "Remove".
  String title() const override;

  // Removes the items (after a backup when `backup`); false when the backup failed and nothing was
  // removed, or before `start`.
  bool remove(const std::vector<EditorNavItem>& items, bool backup);

  // The page while it is alive, else null.
  LibraryRemoveController* mainController() const;

 private:
  ui::QVNavigationController& navigationController_;
  std::weak_ptr<MyLibrary> myLibrary_;
  std::shared_ptr<MyLibrary> library_;  // held while the removal logic points at it
  std::shared_ptr<qv::MyLibraryRemoveCoordinator> remover_;
  QPointer<QWidget> mainController_;
};

}  // namespace qv::library_window
