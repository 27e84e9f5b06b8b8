// MyCleanerEditorCoordinator runs the page of one user cleaner: it shows the cleaner editor on the
// library's own cleaner object (edits change it in place) and decides when the edits reach the
// library file. A click on the window's title opens the cleaner's properties popover.
//
// What callers may rely on:
//  - `start` makes the editor page, pushes it without animation and loads the cleaner whose uuid is
//    `cleanerID` (none when the library is gone or holds no such cleaner: the page keeps its
//    placeholder, the title is "??", title clicks do nothing and `finish` writes nothing).
//  - `finish` writes back only when the cleaner's dictionary differs from its form when editing
//    began (deep equality; the rows' stored "height", a display measure, takes no part), and only
//    while the library still holds the cleaner's uuid, so a cleaner deleted while its page is open
//    is never stored again. It then saves the library when it has changes. The start form is not
//    renewed by a save: every later `finish` writes again while the cleaner differs from it.
//  - A failed save leaves the changes pending in the library (the next finish or save tries again)
//    and tells the user with one alert; another failure is told again only after a save succeeded.
//  - Closing the properties popover with changed values applies them (see `applyProperties`); the
//    file is written by the next `finish` or the window's save.
//  - Neither `start` nor `finish` touches the cleaner's revision or modification date.
//
// Main thread only. The navigation controller and the parent outlive the coordinator.
#pragma once

#include <QPointer>

#include <memory>
#include <optional>

#include "cleaner_editor/CleanerEditorPage.h"
#include "library/MyLibrary.h"
#include "library_window/CleanerProperties.h"
#include "library_window/LibraryEditorParent.h"
#include "platform/Value.h"
#include "ui_platform/Coordinator.h"

namespace qv::ui {
class AlertPresenter;
class QVNavigationController;
}  // namespace qv::ui

namespace qv::library_window {

class PropertiesController;

class MyCleanerEditorCoordinator : public ui::Coordinator, public ui::NavItemTitleClickable, public ui::NavItemRenamable {
 public:
  MyCleanerEditorCoordinator(ui::QVNavigationController& navigationController, std::weak_ptr<MyLibrary> myLibrary,
                             cleaner_editor::CleanerEditorPageMaker makePage);
  ~MyCleanerEditorCoordinator() override;
  MyCleanerEditorCoordinator(const MyCleanerEditorCoordinator&) = delete;
  MyCleanerEditorCoordinator& operator=(const MyCleanerEditorCoordinator&) = delete;

  void setParentCoordinator(LibraryEditorParent* parent) { parentCoordinator_ = parent; }
  // Set before `start`.
  void setCleanerID(String uuid) { cleanerID_ = std::move(uuid); }
  const String& cleanerID() const { return cleanerID_; }
  // Where the save failure is told; the application's message boxes unless set.
  void setAlertPresenter(ui::AlertPresenter& presenter) { alertPresenter_ = &presenter; }

  void start() override;
  void finish() override;
  String title() const override;
  // Shows the properties popover below `sender`.
  void titleClicked(QWidget* sender) override;
  // `applyProperties` with the cleaner's values and `name` for its name.
  void rename(const String& name) override;

  const CleanerRecordPtr& editCleaner() const { return editCleaner_; }
  // The editor page while it is alive, else null.
  cleaner_editor::CleanerEditorPage* mainController() const { return mainView_ ? mainController_ : nullptr; }
  // The popover last shown while it is alive, else null.
  PropertiesController* propertiesController() const;

  // What closing the popover with `changed` values does, the popover having started from `start`:
  // when the name, author, comment or version differ from the cleaner's, the library stores the
  // cleaner again (while it still holds the uuid), the page hears of the new name, the parent
  // reloads the outline and MyLibraryTitleChangedNotification is posted. The values are written
  // into the cleaner only when `changed.uuid` is `start.uuid`.
  void applyProperties(const CleanerProperties& start, const CleanerProperties& changed);

 private:
  std::shared_ptr<MyLibrary> libraryHoldingTheCleaner() const;
  // REQUIRES: editCleaner_.
  CleanerProperties currentProperties() const;
  void tellSaveFailed();

  LibraryEditorParent* parentCoordinator_ = nullptr;
  String cleanerID_;
  CleanerRecordPtr editCleaner_;
  std::optional<Value> initialCleanerForm_;
  ui::QVNavigationController& navigationController_;
  cleaner_editor::CleanerEditorPageMaker makePage_;
  cleaner_editor::CleanerEditorPage* mainController_ = nullptr;
  QPointer<QWidget> mainView_;
  std::weak_ptr<MyLibrary> myLibrary_;
  QPointer<QWidget> propertiesController_;
  ui::AlertPresenter* alertPresenter_ = nullptr;
  bool saveFailureTold_ = false;
};

}  // namespace qv::library_window
