// The pages of the library window that other parts of the application provide, and the sheets
// that ask for a new item's name: what EditorContainerWindowController::setPages is given.
//
// `libraryPages` makes the coordinators of the item pages: the cleaner editing coordinator (on pages
// from `makeCleanerPage`; none without a maker), the group editor, and the import (naming entries
// through `client`), export and remove pages.
// `standardNewItemSheets` shows AddNewCleanerController and AddGroupViewController as window-modal
// sheets that delete themselves when they close.
//
// Main thread only.
#pragma once

#include <memory>

#include "client/QVClient.h"
#include "library_window/CleanerEditorPage.h"
#include "library_window/MyLibraryEditorCoordinator.h"

namespace qv::library_window {

PageCoordinatorFactory libraryPages(CleanerEditorPageMaker makeCleanerPage, std::shared_ptr<QVClient> client);
NewItemSheets standardNewItemSheets();

}  // namespace qv::library_window
