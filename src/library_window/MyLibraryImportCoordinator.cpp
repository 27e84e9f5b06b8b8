/*
 * Starting makes an import page on the library and the name lookup, then pushes it. Later calls to
 * importFiles find that page through a guarded pointer, so they do nothing once it is destroyed.
 * Files pass through a filter before the page gets them in one batch.
 */
#include "library_window/MyLibraryImportCoordinator.h"

#include <algorithm>

#include "library_window/LibraryImportController.h"
#include "platform/StringTable.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {

MyLibraryImportCoordinator::MyLibraryImportCoordinator(ui::QVNavigationController& navigationController,
                                                       std::weak_ptr<MyLibrary> myLibrary,
                                                       std::shared_ptr<const TokenNameLookup> names)
    : navigationController_(navigationController), myLibrary_(std::move(myLibrary)), names_(std::move(names)) {}

String MyLibraryImportCoordinator::title() const { return platform::localizedString(u"Import"); }

LibraryImportController* MyLibraryImportCoordinator::mainController() const {
  return static_cast<LibraryImportController*>(mainController_.data());
}

void MyLibraryImportCoordinator::start() {
  auto* page = new LibraryImportController(myLibrary_.lock(), names_);
  mainController_ = page;
  navigationController_.push(page, ui::QVNavigationController::AnimationStyle::None);
}

void MyLibraryImportCoordinator::importFiles(const std::vector<std::filesystem::path>& files) {
  LibraryImportController* page = mainController();
  if (!page) return;
  std::vector<std::filesystem::path> unlisted;
  for (const auto& file : files) {
    // Two checks are needed: the page knows its own entries, while unlisted catches repeats within
    // this call. With b listed, the input a, b, a gives just a. First-seen order is kept, and the
    // comparison is by path value, not by file.
    if (!page->lists(file) && std::ranges::find(unlisted, file) == unlisted.end()) unlisted.push_back(file);
  }
  page->addWithFiles(unlisted);
}

}  // namespace qv::library_window
