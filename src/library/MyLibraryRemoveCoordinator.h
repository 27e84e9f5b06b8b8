// MyLibraryRemoveCoordinator carries out the library window's remove page: it asks with the
// confirmation alert (RemovalAlert.h) and removes the chosen cleaners and groups, backing the
// library file up first when the user keeps the backup option on.
//
// What callers may rely on:
//  - `confirmRemove` builds the alert from the items (none included), asks the page, and removes
//    only when the answer is "Delete"; "Cancel" changes nothing and makes no backup.
//  - `remove` with `backup` archives the library's file (LibraryBackup::archive) before anything is
//    removed. When that archive cannot be made, nothing is removed, the page is told (backupFailed)
//    and it answers false: the user asked for a way back, so there is no removal without one.
//    Otherwise it removes every cleaner and group whose uuid is among the items'
//    (MyLibrary::removeItems), has the page refresh its list and answers true. The file itself is written by the library's next save.
//
// Main thread only. The library and the page must outlive the coordinator, and the page must not
// answer an alert after the coordinator is gone.
#pragma once

#include <vector>

#include "library/EditorNavItem.h"
#include "library/LibraryRemovePage.h"

namespace qv {

class MyLibrary;

class MyLibraryRemoveCoordinator {
 public:
  // `myLibrary` may be null: such a coordinator backs nothing up and removes nothing.
  explicit MyLibraryRemoveCoordinator(MyLibrary* myLibrary) : myLibrary_(myLibrary) {}

  MyLibrary* myLibrary() const { return myLibrary_; }
  void setPage(LibraryRemovePage* page) { page_ = page; }

  // The page's title: the localised "Remove".
  static String title();

  // What the page's Delete button does with the selected rows (of the filtered list).
  void confirmRemove(const std::vector<EditorNavItem>& items);
  bool remove(const std::vector<EditorNavItem>& items, bool backup);

 private:
  MyLibrary* myLibrary_;
  LibraryRemovePage* page_ = nullptr;
};

}  // namespace qv
