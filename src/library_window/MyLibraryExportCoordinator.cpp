/*
 * Starting takes a strong reference to the library, builds the export logic on its raw pointer,
 * gives the page that logic and its rows, and pushes it last, so the page is filled before it is
 * shown. The page is then tracked by a guarded pointer.
 */
#include "library_window/MyLibraryExportCoordinator.h"

#include "library/MyLibraryExportCoordinator.h"
#include "library_window/LibraryExportController.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {

MyLibraryExportCoordinator::MyLibraryExportCoordinator(ui::QVNavigationController& navigationController,
                                                       std::weak_ptr<MyLibrary> myLibrary)
    : navigationController_(navigationController), myLibrary_(std::move(myLibrary)) {}

MyLibraryExportCoordinator::~MyLibraryExportCoordinator() = default;

String MyLibraryExportCoordinator::title() const { return qv::MyLibraryExportCoordinator::title(); }

LibraryExportController* MyLibraryExportCoordinator::mainController() const {
  // The cast holds because start stores nothing but a LibraryExportController here; a null pointer
  // stays null.
  return static_cast<LibraryExportController*>(mainController_.data());
}

void MyLibraryExportCoordinator::start() {
  library_ = myLibrary_.lock();
  // An expired library reaches the export logic as null.
  exporter_ = std::make_shared<qv::MyLibraryExportCoordinator>(library_.get());
  auto* page = new LibraryExportController;
  page->setCoordinator(exporter_);
  page->setDataSource(librarySectionRows(myLibrary_));
  page->refresh();
  mainController_ = page;
  navigationController_.push(page, ui::QVNavigationController::AnimationStyle::None);
}

}  // namespace qv::library_window
