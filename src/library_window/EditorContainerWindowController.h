// EditorContainerWindowController is the library window: the one window in which the user browses
// and organises the library. It builds nothing itself: when its contents are first needed it makes
// the navigation controller (over an empty root page) and the top coordinator, takes the
// coordinator's split view as its content and lets it install the toolbar.
//
// What callers may rely on:
//  - `shared` is the application's (ui_platform/SharedObject.h), made on first use by
//    `makeForMainLibrary`: over the process's main library, with the pages of LibraryPages.h (no
//    cleaner page until `setPages` gives one) and the standard new-item sheets. `destroyShared`
//    lets the next use make a fresh one. Its contents are made on the first `showWindow` (or any
//    request that shows it) and kept, with the shown page, while the window is hidden.
//  - Closing the window, or its stopping being the active window, finishes the shown page (its
//    edits go into the library) and saves the library when it changed.
//  - `show` of an id that has no visible row shows the window and leaves the page as it was.
//  - `setPages` counts only before the contents are made.
//
// REQUIRES: a QApplication; `destroyShared` before it ends. Main thread only.
#pragma once

#include <QMainWindow>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "library_window/MyLibraryEditorCoordinator.h"

namespace qv::library_window {

class EditorContainerWindowController : public QMainWindow {
  Q_OBJECT

 public:
  // `environment.alerts` null: the application's message boxes.
  EditorContainerWindowController(std::weak_ptr<MyLibrary> myLibrary, MyLibraryEditorCoordinator::Environment environment,
                                  QWidget* parent = nullptr);
  ~EditorContainerWindowController() override;

  static std::unique_ptr<EditorContainerWindowController> makeForMainLibrary();
  static EditorContainerWindowController& shared();
  static bool hasShared();
  static void destroyShared();

  // The other pages of the window and the new-item sheets.
  void setPages(PageCoordinatorFactory makePage, NewItemSheets sheets);

  void showWindow();
  void show(const std::optional<String>& itemID);
  void showImport() { show(String(LibraryImportID)); }
  void showExport() { show(String(LibraryExportID)); }
  // Shows the import page with `files` listed, and brings the window forward again once the event
  // loop runs, above the windows shown meanwhile (those a launch opens after its files).
  void importFiles(const std::vector<std::filesystem::path>& files);
  // What closing does, for a quit that closes nothing: the shown page writes its edits back and the
  // library is saved when it changed.
  void finishEditing();

  bool isWindowLoaded() const { return coordinator_ != nullptr; }
  // Null until the window is loaded.
  MyLibraryEditorCoordinator* coordinator() const { return coordinator_.get(); }
  ui::QVNavigationController* navigationController() const { return navigationController_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void windowDidLoad();

  std::weak_ptr<MyLibrary> myLibrary_;
  MyLibraryEditorCoordinator::Environment environment_;
  std::unique_ptr<ui::AlertPresenter> ownAlerts_;
  ui::QVNavigationController* navigationController_ = nullptr;
  std::unique_ptr<MyLibraryEditorCoordinator> coordinator_;
};

}  // namespace qv::library_window
