/*
 * Supplies the library window with two sets of factories: one maps a navigation item to the
 * coordinator of its page, the other opens the sheets that create new items. The page factory
 * first chooses by item type, and for library items by the tool their id names. A null result
 * means that there is no page. Coordinators are returned configured but not started, and the
 * closures own what they captured, so they can outlive the calls that made them.
 */
#include "library_window/LibraryPages.h"

#include "client/QVClient.h"
#include "library_window/AddGroupViewController.h"
#include "library_window/AddNewCleanerController.h"
#include "library_window/GroupEditorController.h"  // completes the group coordinator's page pointer
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/MyGroupEditorCoordinator.h"
#include "library_window/MyLibraryExportCoordinator.h"
#include "library_window/MyLibraryImportCoordinator.h"
#include "library_window/MyLibraryRemoveCoordinator.h"

namespace qv::library_window {

PageCoordinatorFactory libraryPages(cleaner_editor::CleanerEditorPageMaker makeEditor, std::shared_ptr<QVClient> client) {
  // The fallback is resolved once, when the factory is made, so its pages share the same client.
  if (!client) client = QVClient::shared();
  return [makeEditor = std::move(makeEditor), client = std::move(client)](
             EditorNavType type, const String& id, const PageContext& context) -> std::unique_ptr<ui::Coordinator> {
    switch (type) {
      case EditorNavType::cleaner: {
        if (!makeEditor) return nullptr;
        // The maker is copied, not moved, because the factory may be asked for further cleaners.
        auto cleaner = std::make_unique<MyCleanerEditorCoordinator>(context.navigationController, context.myLibrary, makeEditor);
        cleaner->setParentCoordinator(context.parent);
        cleaner->setCleanerID(id);
        return cleaner;
      }
      case EditorNavType::groups: {
        auto group = std::make_unique<MyGroupEditorCoordinator>(context.navigationController, context.myLibrary, client);
        group->setParentCoordinator(context.parent);
        group->setGroupID(id);
        return group;
      }
      // Leaves the switch for the tool lookup below; the other types have returned by then.
      case EditorNavType::library: break;
      case EditorNavType::workspace:
      case EditorNavType::content: return nullptr;
    }
    // An id that names no tool counts as the start tool, which gives no page here.
    switch (libraryToolFromID(id).value_or(LibraryTool::start)) {
      case LibraryTool::import:
        return std::make_unique<MyLibraryImportCoordinator>(context.navigationController, context.myLibrary, client);
      case LibraryTool::exportItems:
        return std::make_unique<MyLibraryExportCoordinator>(context.navigationController, context.myLibrary);
      case LibraryTool::remove:
        return std::make_unique<MyLibraryRemoveCoordinator>(context.navigationController, context.myLibrary);
      case LibraryTool::start: return nullptr;
    }
    return nullptr;
  };
}

NewItemSheets libraryItemSheets() {
  NewItemSheets sheets;
  sheets.newCleaner = [](QWidget* window, const String& startName,
                         std::function<void(const String&, const String&)> success) {
    auto* sheet = new AddNewCleanerController(window);
    // No pointer to the sheet is kept, so it has to delete itself. The name and the success action
    // are set before open(), which returns without waiting for the user.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setStartName(startName);
    sheet->setSuccessAction(std::move(success));
    sheet->open();
  };
  sheets.newGroup = [](QWidget* window, const String& startName, const std::vector<String>& templateNames,
                       std::function<void(const String&, const std::optional<String>&)> success) {
    auto* sheet = new AddGroupViewController(window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setStartName(startName);
    // The template names go in before the sheet opens, like its start name.
    sheet->setTemplateNameList(templateNames);
    sheet->setSuccessAction(std::move(success));
    sheet->open();
  };
  return sheets;
}

}  // namespace qv::library_window
