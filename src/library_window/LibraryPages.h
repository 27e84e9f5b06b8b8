// The pages of the library window that other parts of the application provide, and the sheets
// that ask for a new item's name: what EditorContainerWindowController::setPages is given.
//
// `libraryPages` makes the cleaner editing coordinator (MyCleanerEditorCoordinator, on pages from
// `makeCleanerPage`) for custom cleaners; other items get no page from it yet.
// `standardNewItemSheets` shows AddNewCleanerController and AddGroupViewController as window-modal
// sheets that delete themselves when they close.
//
// Main thread only.
#pragma once

#include "library_window/CleanerEditorPage.h"
#include "library_window/MyLibraryEditorCoordinator.h"

namespace qv::library_window {

PageCoordinatorFactory libraryPages(CleanerEditorPageMaker makeCleanerPage);
NewItemSheets standardNewItemSheets();

}  // namespace qv::library_window
