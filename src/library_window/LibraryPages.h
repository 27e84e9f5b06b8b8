// The library window's pages other than the start page, and its new-item sheets, as the top
// coordinator's environment takes them (MyLibraryEditorCoordinator.h):
//  - `libraryPages`: a cleaner opens the cleaner editing coordinator with its editor page made by
//    `makeEditor` (the application gives the cleaner editor; without a maker a cleaner has no
//    page), a group the group editing coordinator, the tools "#lib.import", "#lib.export" and "#lib.remove" the import, export and
//    remove pages; every other item has no page here. Each coordinator gets the item's id and the
//    parent it needs before it is started. `client` (the application's when none) lists the
//    cleaners the group editor offers and names the group entries an import does not name.
//  - `libraryItemSheets`: the new-cleaner and new-group sheets, window-modal on the given window,
//    each deleting itself when it closes.
//
// Main thread only.
#pragma once

#include <memory>

#include "cleaner_editor/CleanerEditorPage.h"
#include "library_window/MyLibraryEditorCoordinator.h"

namespace qv {
class QVClient;
}

namespace qv::library_window {

PageCoordinatorFactory libraryPages(cleaner_editor::CleanerEditorPageMaker makeEditor = {}, std::shared_ptr<QVClient> client = nullptr);
NewItemSheets libraryItemSheets();

}  // namespace qv::library_window
