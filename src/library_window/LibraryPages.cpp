#include "library_window/LibraryPages.h"

#include "library_window/AddGroupViewController.h"
#include "library_window/AddNewCleanerController.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/GroupEditorController.h"  // the coordinator's page accessor needs it whole
#include "library_window/MyGroupEditorCoordinator.h"
#include "library_window/MyLibraryExportCoordinator.h"
#include "library_window/MyLibraryImportCoordinator.h"
#include "library_window/MyLibraryRemoveCoordinator.h"

namespace qv::library_window {

PageCoordinatorFactory libraryPages(CleanerEditorPageMaker makeCleanerPage, std::shared_ptr<QVClient> client) {
  return [makeCleanerPage = std::move(makeCleanerPage), client = std::move(client)](
             EditorNavType type, const String& id, const PageContext& context) -> std::unique_ptr<Coordinator> {
    ui::QVNavigationController& navigation = context.navigationController;
    switch (type) {
      case EditorNavType::cleaner: {
        if (!makeCleanerPage) return nullptr;
        auto cleaner = std::make_unique<MyCleanerEditorCoordinator>(navigation, context.myLibrary, makeCleanerPage);
        cleaner->setParentCoordinator(context.parent);
        cleaner->setCleanerID(id);
        return cleaner;
      }
      case EditorNavType::groups: {
        auto group = std::make_unique<MyGroupEditorCoordinator>(navigation, context.myLibrary, client);
        group->setParentCoordinator(context.parent);
        group->setGroupID(id);
        return group;
      }
      case EditorNavType::library: break;
      case EditorNavType::workspace:
      case EditorNavType::content: return nullptr;
    }
    switch (libraryToolFromID(id).value_or(LibraryTool::start)) {
      case LibraryTool::import: return std::make_unique<MyLibraryImportCoordinator>(navigation, context.myLibrary, client);
      case LibraryTool::exportItems: return std::make_unique<MyLibraryExportCoordinator>(navigation, context.myLibrary);
      case LibraryTool::remove: return std::make_unique<MyLibraryRemoveCoordinator>(navigation, context.myLibrary);
      case LibraryTool::start: break;  // the window's own page
    }
    return nullptr;
  };
}

NewItemSheets standardNewItemSheets() {
  return {.newCleaner =
              [](QWidget* window, const String& startName, AddNewCleanerController::SuccessAction success) {
                auto* sheet = new AddNewCleanerController(window);
                sheet->setAttribute(Qt::WA_DeleteOnClose);
                sheet->setStartName(startName);
                sheet->setSuccessAction(std::move(success));
                sheet->open();
              },
          .newGroup =
              [](QWidget* window, const String& startName, const std::vector<String>& templateNames,
                 AddGroupViewController::SuccessAction success) {
                auto* sheet = new AddGroupViewController(window);
                sheet->setAttribute(Qt::WA_DeleteOnClose);
                sheet->setStartName(startName);
                sheet->setTemplateNameList(templateNames);
                sheet->setSuccessAction(std::move(success));
                sheet->open();
              }};
}

}  // namespace qv::library_window
