/*
 * Starting locks the library, builds the removal logic on its raw pointer and shares that logic
 * with the page before pushing it. The page and this coordinator hold the same remover, so a
 * removal can come through either.
 */
#include "library_window/MyLibraryRemoveCoordinator.h"

#include "library/MyLibraryRemoveCoordinator.h"
#include "library_window/LibraryPageRows.h"
#include "library_window/LibraryRemoveController.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {

MyLibraryRemoveCoordinator::MyLibraryRemoveCoordinator(ui::QVNavigationController& navigationController,
                                                       std::weak_ptr<MyLibrary> myLibrary)
    : navigationController_(navigationController), myLibrary_(std::move(myLibrary)) {}

MyLibraryRemoveCoordinator::~MyLibraryRemoveCoordinator() {
  // The page can outlive this coordinator, and the removal logic points at a library that library_
  // keeps alive. Clearing the page's reference stops it from using that pointer later. A page
  // already destroyed reads as null and is skipped.
  if (auto* page = mainController()) page->setRemoveCoordinator({});
}

String MyLibraryRemoveCoordinator::title() const { return qv::MyLibraryRemoveCoordinator::title(); }

LibraryRemoveController* MyLibraryRemoveCoordinator::mainController() const {
  return static_cast<LibraryRemoveController*>(mainController_.data());
}

void MyLibraryRemoveCoordinator::start() {
  library_ = myLibrary_.lock();
  // The lock comes first because the logic takes a plain pointer.
  remover_ = std::make_shared<qv::MyLibraryRemoveCoordinator>(library_.get());
  auto* page = new LibraryRemoveController;
  page->setRemoveCoordinator(remover_);
  page->setDataSource(librarySectionRows(myLibrary_));
  page->refresh();
  mainController_ = page;
  navigationController_.push(page, ui::QVNavigationController::AnimationStyle::None);
}

bool MyLibraryRemoveCoordinator::remove(const std::vector<EditorNavItem>& items, bool backup) {
  return remover_ && remover_->remove(items, backup);
}

}  // namespace qv::library_window
