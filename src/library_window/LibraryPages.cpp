#include "library_window/LibraryPages.h"

#include "library_window/AddGroupViewController.h"
#include "library_window/AddNewCleanerController.h"
#include "library_window/MyCleanerEditorCoordinator.h"

namespace qv::library_window {

PageCoordinatorFactory libraryPages(CleanerEditorPageMaker makeCleanerPage) {
  return [makeCleanerPage = std::move(makeCleanerPage)](EditorNavType type, const String& id,
                                                       const PageContext& context) -> std::unique_ptr<Coordinator> {
    if (type != EditorNavType::cleaner || !makeCleanerPage) return nullptr;
    auto cleaner = std::make_unique<MyCleanerEditorCoordinator>(context.navigationController, context.myLibrary, makeCleanerPage);
    cleaner->setParentCoordinator(context.parent);
    cleaner->setCleanerID(id);
    return cleaner;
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
