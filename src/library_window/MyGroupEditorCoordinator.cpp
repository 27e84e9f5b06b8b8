/*
 * Opens a page on the library's live group and keeps a value copy from the start to recognise
 * edits. `finish` compares the page's group with that copy, then updates and saves the library.
 * Renaming takes a separate path: the pop-up calls `rename`, which checks the name against the
 * library, changes the shared group and announces the new title without saving.
 */
#include "library_window/MyGroupEditorCoordinator.h"

#include <QApplication>

#include "library_window/GroupEditorController.h"
#include "library_window/GroupRenameController.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "ui_platform/QVNavigationController.h"

namespace qv::library_window {

MyGroupEditorCoordinator::MyGroupEditorCoordinator(ui::QVNavigationController& navigationController,
                                                   std::weak_ptr<MyLibrary> myLibrary,
                                                   std::shared_ptr<QVClient> client)
    : navigationController_(navigationController), myLibrary_(std::move(myLibrary)), client_(std::move(client)) {}

MyGroupEditorCoordinator::~MyGroupEditorCoordinator() = default;

void MyGroupEditorCoordinator::start() {
  auto* controller = new GroupEditorController(*client_);
  if (const std::shared_ptr<MyLibrary> library = myLibrary_.lock()) editGroup_ = library->group(groupID_);
  if (editGroup_ != nullptr) {
    // A copy by value, since the page edits the object behind `editGroup_` itself; comparing that
    // object with itself would never show a change.
    initialGroup_ = Group(*editGroup_);
    controller->setEditGroup(editGroup_);
  }
  if (!navigationController_.push(controller, ui::QVNavigationController::AnimationStyle::None)) {
    // A refused push leaves the controller with this method. `mainController_` stays null, so a
    // later `finish` returns before touching the library.
    delete controller;  // the window is still sliding to another page
    return;
  }
  mainController_ = controller;
}

void MyGroupEditorCoordinator::finish() {
  if (!initialGroup_ || mainController_ == nullptr) return;
  const MyGroupPtr& edited = mainController_->editGroup();
  if (Group(*edited) == *initialGroup_) return;
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  if (library == nullptr || library->group(edited->uuid()) == nullptr) return;
  library->update(edited);
  if (library->contentsChanged()) library->save();
}

String MyGroupEditorCoordinator::title() const { return editGroup_ != nullptr ? editGroup_->name() : u"??"; }

void MyGroupEditorCoordinator::titleClicked(QWidget* sender) {
  if (editGroup_ == nullptr) return;
  // Assigning a new renamer destroys the previous one, so at most one pop-up can call back into
  // `rename`.
  renamer_ = std::make_unique<GroupRenameController>();
  renamer_->setStartName(editGroup_->name());
  renamer_->setUpdateAction([this](const String& name) { rename(name); });
  if (mainController_ != nullptr) renamer_->present(sender);
}

void MyGroupEditorCoordinator::rename(const String& name) {
  if (editGroup_ == nullptr) return;
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  // `uniqueName` hands back the name itself only when it is free, so a differing result means the
  // name is taken.
  const String unique = library != nullptr ? library->uniqueName(name) : String();
  if (unique != name) {
    beep();
    beep();
    return;
  }
  if (mainController_ != nullptr) mainController_->markUndoableAction(platform::localizedString(u"Rename Group"));
  editGroup_->setName(name);
  // As in finish(): a group deleted meanwhile is not stored again.
  if (library != nullptr && library->group(editGroup_->uuid()) != nullptr) library->update(editGroup_);
  // Posted last, because a listener that asks for `title()` reads the group's name and must find
  // the new one.
  platform::NotificationCenter::defaultCenter().post(String(MyLibraryTitleChangedNotification));
}

void MyGroupEditorCoordinator::beep() const {
  if (beep_) {
    beep_();
  } else {
    QApplication::beep();
  }
}

}  // namespace qv::library_window
