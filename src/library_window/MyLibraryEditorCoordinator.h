// MyLibraryEditorCoordinator is the library window's top coordinator. It builds the window's
// contents (a split view: the navigation outline as sidebar, the shared navigation controller as
// content), owns the toolbar handler, starts the page coordinator of every item the outline
// selects, carries out the outline's item commands, and keeps the toolbar's title current.
//
// What callers may rely on:
//  - `showItem` of the item already shown does nothing. Otherwise the shown page is finished (so its
//    edits are in the library), its coordinator dropped and its page popped, the library saved when
//    it changed (whatever the page did: an edit, an import, a removal), and only then the page of
//    the new item is started: the start page by this coordinator, every other page through the
//    page factory of the environment (a factory answering null, a tool id that names no tool, and
//    the contents type show no page). Pages are never animated.
//  - At most one page coordinator exists at a time.
//  - `deleteItem` of the item whose page is shown drops that page without finishing it, so an
//    editor cannot write the deleted item back into the library.
//  - The toolbar is rebuilt, never edited, whenever the shown page's extra toolbar items change;
//    its title is the page's title, "???" with no page. A MyLibraryTitleChangedNotification notice
//    (MyCleanerEditorCoordinator.h) retitles
//    it (the localised "MyLibrary" with no page).
//  - `finish` finishes the shown page and saves the library when it changed.
//  - Without the library (the weak reference gone) add, delete and duplicate do nothing.
//
// Main thread only. The navigation controller and the alert presenter must outlive the coordinator.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSplitter>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "library_window/EditorNavDataSource.h"
#include "library_window/EditorNavListViewController.h"
#include "library_window/LibraryEditorParent.h"
#include "library_window/MyLibraryToolbarHandler.h"
#include "platform/NotificationCenter.h"
#include "ui_platform/Coordinator.h"

namespace qv::ui {
class AlertPresenter;
class QVNavigationController;
}  // namespace qv::ui

namespace qv::library_window {

// What a page coordinator is made with.
struct PageContext {
  ui::QVNavigationController& navigationController;
  std::weak_ptr<MyLibrary> myLibrary;
  LibraryEditorParent* parent;
};

// Makes the coordinator of the page for an item (type and id): the group and cleaner editors, the
// import, export and remove pages. Null: the item has no page.
using PageCoordinatorFactory = std::function<std::unique_ptr<ui::Coordinator>(EditorNavType type, const String& id, const PageContext& context)>;

// The sheets that ask for a new item's name. Each is shown on `window` and calls its success action
// only when confirmed.
struct NewItemSheets {
  std::function<void(QWidget* window, const String& startName, std::function<void(const String& name, const String& comment)> success)>
      newCleaner;
  std::function<void(QWidget* window, const String& startName, const std::vector<String>& templateNames,
                     std::function<void(const String& name, const std::optional<String>& templateName)> success)>
      newGroup;
};

class MyLibraryEditorCoordinator : public QObject,
                                   public LibraryEditorParent,
                                   public EditorNavListActions,
                                   public LibraryToolbarDelegate {
  Q_OBJECT

 public:
  struct Environment {
    PageCoordinatorFactory makePage;
    NewItemSheets sheets;
    ui::AlertPresenter* alerts = nullptr;  // REQUIRED
  };

  MyLibraryEditorCoordinator(ui::QVNavigationController& navigationController, std::weak_ptr<MyLibrary> myLibrary,
                             Environment environment, QObject* parent = nullptr);
  ~MyLibraryEditorCoordinator() override;

  // Builds the split view; the window takes it as its content (`mainController`). The outline
  // restores the stored selection here, which starts that item's page.
  void setupSplitView();
  // Replaces the toolbar handler and, when the split view is in a QMainWindow, its toolbar.
  void setupToolbar();

  void importFiles(const std::vector<std::filesystem::path>& files);
  void finish();
  QWidget* window() const;
  String title() const;

  QSplitter* mainController() const { return mainController_; }
  EditorNavListViewController* navlistController() const { return navlistController_; }
  EditorNavDataSource& navlistDataSource() { return navlistDataSource_; }
  MyLibraryToolbarHandler* toolbarHandler() const { return toolbarHandler_.get(); }
  const String& currentUUID() const { return currentUUID_; }
  // The coordinator of the shown page, or null.
  ui::Coordinator* currentChild() const { return childCoordinators_.empty() ? nullptr : childCoordinators_.back().get(); }

  // LibraryEditorParent
  void addNewCleaner() override;
  void addNewGroup() override;
  void selectItem(const std::optional<String>& id) override;
  void reloadNavigationList() override;

  // EditorNavListActions
  void showItem(const EditorNavNode& item) override;
  void deleteItem(const EditorNavNode& item) override;
  void duplicateItem(const EditorNavNode& item) override;
  // Shows the item's page and has its coordinator rename it; an empty name, or one that another
  // cleaner or group has, beeps and changes nothing.
  void renameItem(const EditorNavNode& item, const String& name) override;

  // LibraryToolbarDelegate
  void toggleSidebar(QWidget* sender) override;
  void titleClicked(QWidget* sender) override;
  bool isTitleClickable() const override;
  void preview(QWidget* sender) override;
  QSplitter* splitView() const override { return mainController_; }
  QStringList customItems() const override { return customItems_; }
  void addItem(QWidget* sender) override;
  void toggleFavorite(QWidget* sender) override;

 private:
  void navigationDidShow(QWidget* page);
  void titleChanged();
  // Drops the shown page's coordinator and pops its page; `finishing` lets it write first.
  void leaveCurrentPage(bool finishing);
  void saveChangedLibrary() const;
  std::unique_ptr<ui::Coordinator> makePage(EditorNavType type, const String& id);

  ui::QVNavigationController& navigationController_;
  std::weak_ptr<MyLibrary> myLibrary_;
  Environment environment_;
  EditorNavDataSource navlistDataSource_;
  std::vector<std::unique_ptr<ui::Coordinator>> childCoordinators_;
  QPointer<QSplitter> mainController_;
  QPointer<EditorNavListViewController> navlistController_;
  String currentUUID_;
  std::unique_ptr<MyLibraryToolbarHandler> toolbarHandler_;
  QStringList customItems_;
  platform::NotificationCenter::Observation titleChangedObservation_;
};

}  // namespace qv::library_window
