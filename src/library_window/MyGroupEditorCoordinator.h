// MyGroupEditorCoordinator runs the library window's page for one user group: it opens a
// GroupEditorController on the library's own group object and, when finished, writes the group
// back and saves the library if the group differs from its state when the page opened. A click on
// the window's title opens the rename pop-up (GroupRenameController).
//
// What callers may rely on:
//  - `start()` looks up `groupID`; for a uuid the library does not hold, the page keeps its
//    placeholder group, `title()` is "??", the title click offers no rename and `finish()` writes
//    nothing.
//  - `finish()` compares the group's name, uuid and entries with those of the start. Each
//    `finish()` while they differ writes again (the start is kept), but only while the library
//    still holds the group: a group deleted while its page was open is not brought back.
//  - `rename(name)` accepts only a name no cleaner and no group of the library has (the group's
//    own included); any other beeps twice and changes nothing. An accepted rename is one
//    "Rename Group" step of the page's history, is stored in the library (not saved) and posts
//    MyLibraryTitleChangedNotification.
//
// Main thread only. The navigation controller must outlive the coordinator.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "client/QVClient.h"
#include "library/Group.h"
#include "library/MyGroup.h"
#include "library/MyLibrary.h"
#include "library_window/LibraryEditorParent.h"
#include "ui_platform/Coordinator.h"

namespace qv::ui {
class QVNavigationController;
}

namespace qv::library_window {

class GroupEditorController;
class GroupRenameController;

class MyGroupEditorCoordinator : public ui::Coordinator, public ui::NavItemTitleClickable, public ui::NavItemRenamable {
 public:
  MyGroupEditorCoordinator(ui::QVNavigationController& navigationController, std::weak_ptr<MyLibrary> myLibrary,
                           std::shared_ptr<QVClient> client = QVClient::shared());
  ~MyGroupEditorCoordinator() override;

  void setParentCoordinator(LibraryEditorParent* parent) { parentCoordinator_ = parent; }
  LibraryEditorParent* parentCoordinator() const { return parentCoordinator_; }
  // Set before start().
  void setGroupID(String uuid) { groupID_ = std::move(uuid); }
  const String& groupID() const { return groupID_; }
  // What sounds where a rename is refused; the application's beep by default.
  void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }

  void start() override;
  void finish() override;
  String title() const override;
  void titleClicked(QWidget* sender) override;
  void rename(const String& name) override;

  // Null before start() and once the page is gone.
  GroupEditorController* mainController() const { return mainController_; }
  GroupRenameController* renamer() const { return renamer_.get(); }

 private:
  void beep() const;

  ui::QVNavigationController& navigationController_;
  std::weak_ptr<MyLibrary> myLibrary_;
  std::shared_ptr<QVClient> client_;
  LibraryEditorParent* parentCoordinator_ = nullptr;
  String groupID_;
  std::optional<Group> initialGroup_;
  MyGroupPtr editGroup_;
  QPointer<GroupEditorController> mainController_;
  std::unique_ptr<GroupRenameController> renamer_;
  std::function<void()> beep_;
};

}  // namespace qv::library_window
