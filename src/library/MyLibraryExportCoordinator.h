// MyLibraryExportCoordinator runs the export page of the library window: it turns the page's
// chosen rows into ExportInfo records and writes them, as one library export file, as one cleaner
// file per cleaner in a folder, or as a single cleaner file (file forms: ExportInfo.h).
//
// What callers may rely on:
//  - `exportInfos` keeps the order of the rows; rows whose cleaner or group is no longer in the
//    library, and rows of other kinds, give nothing.
//  - `export` picks one mode: the library choice on gives a library file (whatever the number of
//    items, none included); otherwise two or more items give cleaner files in a folder, exactly one
//    item a single cleaner file, none nothing.
//  - Without a destination (the page has no window) no mode does anything; a cancelled panel
//    writes nothing. Every file is encoded before it is created and written atomically, so a file
//    of the chosen name is replaced whole or not at all.
//  - In a folder, each cleaner is one file "<name>.quorvane9cleaner" directly inside it
//    (platform::safeFileName: "a/b" and "../x" stay inside). Groups have no file. A later cleaner
//    of the same name replaces the earlier one's file; cleaners whose different names give the same
//    file name ("a/b", "a-b") never replace each other's: the later one is numbered
//    "a-b 2.quorvane9cleaner", "a-b 3...".
//  - Nothing is shown to the user: a failed write prints one line ("Failed to save cleaner
//    library: ", "Failed to write out :<url> becomes of error: ", "Failed to save single
//    cleaner: ") and a folder export goes on with the next item.
//
// Main thread only. The library and the destination must outlive the coordinator.
#pragma once

#include <vector>

#include "library/EditorNavItem.h"
#include "library/ExportDestination.h"
#include "library/ExportInfo.h"

namespace qv {

class MyLibrary;

class MyLibraryExportCoordinator {
 public:
  // `myLibrary` may be null: a coordinator without a library exports nothing.
  explicit MyLibraryExportCoordinator(MyLibrary* myLibrary) : myLibrary_(myLibrary) {}

  MyLibrary* myLibrary() const { return myLibrary_; }
  // The page sets its panels once it is in a window, and null when it leaves it.
  void setDestination(ExportDestination* destination) { destination_ = destination; }

  // The page's title: the localised "Export".
  static String title();

  std::vector<ExportInfo> exportInfos(const std::vector<EditorNavItem>& items) const;
  void exportItems(std::vector<ExportInfo> items, bool asLibrary);

  void exportCleanerFiles(std::vector<ExportInfo> items);
  void exportLibrary(std::vector<ExportInfo> items);
  void exportSingleCleaner(ExportInfo item);

 private:
  MyLibrary* myLibrary_;
  ExportDestination* destination_ = nullptr;
};

}  // namespace qv
