/*
 * Lets the editor page work directly on the library's cleaner object and detects edits by
 * comparing dictionary forms. `start` has to run first: it fetches the cleaner and keeps its
 * starting form, and the other operations do little or nothing while no cleaner is held. Renames
 * and the properties popover both end in `applyProperties`, which changes the cleaner and updates
 * the library at once but leaves the file alone. `finish` is the step that saves. Page and popover
 * are widgets that can vanish on their own, so both are watched through QPointers.
 */
#include "library_window/MyCleanerEditorCoordinator.h"

#include <QWidget>

#include "library_window/PropertiesController.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {
namespace {

// The keys of an action row's dictionary form (QVActionAtom.h).
constexpr StringView RowHeightKey = u"height";
constexpr StringView RowChildrenKey = u"children";

// Action rows store the height the editor last gave them; resizing a row is not an edit.
void dropRowHeights(Value::Array& rows) {
  // Rows that are not dictionaries are left as they are, and nested rows are handled by recursion.
  // A row {height: 40, children: [{height: 20}]} ends up as {children: [{}]}.
  for (Value& row : rows) {
    Value::Dictionary* atom = row.dictionary();
    if (!atom) continue;
    atom->erase(String(RowHeightKey));
    if (auto children = atom->find(RowChildrenKey); children != atom->end()) {
      if (Value::Array* nested = children->second.array()) dropRowHeights(*nested);
    }
  }
}

// The cleaner's dictionary as the edit check compares it: every action row without its "height".
Value comparableCleanerForm(const QV9Cleaner& cleaner) {
  Value::Dictionary form = cleaner.dictionary();
  if (auto rows = form.find(QV9CleanerKey::actionList); rows != form.end()) {
    if (Value::Array* list = rows->second.array()) dropRowHeights(*list);
  }
  return Value(std::move(form));
}

}  // namespace

MyCleanerEditorCoordinator::MyCleanerEditorCoordinator(ui::QVNavigationController& navigationController,
                                                       std::weak_ptr<MyLibrary> myLibrary,
                                                       cleaner_editor::CleanerEditorPageMaker makePage)
    : navigationController_(navigationController), makePage_(std::move(makePage)), myLibrary_(std::move(myLibrary)) {}

MyCleanerEditorCoordinator::~MyCleanerEditorCoordinator() {
  // The popover's action points back here.
  if (auto* popover = propertiesController()) {
    // Cleared before the delete, so nothing the popover does while going away can call
    // `applyProperties` on a coordinator that is being destroyed.
    popover->setUpdateAction({});
    delete popover;
  }
}

PropertiesController* MyCleanerEditorCoordinator::propertiesController() const {
  // The cast holds because `titleClicked` is the one place that stores a widget here, and it
  // stores a PropertiesController. The pointer turns null once the popover has deleted itself.
  return static_cast<PropertiesController*>(propertiesController_.data());
}

void MyCleanerEditorCoordinator::start() {
  mainController_ = makePage_();
  mainView_ = mainController_->view();
  if (auto library = myLibrary_.lock()) editCleaner_ = library->cleaner(cleanerID_);
  // Taken before `loadCleaner` hands the shared object to the page, so whatever the page changes
  // afterwards shows up as a difference in `finish`.
  if (editCleaner_) initialCleanerForm_ = comparableCleanerForm(*editCleaner_);
  navigationController_.push(mainView_, ui::QVNavigationController::AnimationStyle::None);
  mainController_->loadCleaner(editCleaner_);
}

// Returns the library only if it is alive and still knows the uuid. The shared pointer keeps it
// alive while the caller updates and saves.
std::shared_ptr<MyLibrary> MyCleanerEditorCoordinator::libraryHoldingTheCleaner() const {
  auto library = myLibrary_.lock();
  if (!library || !editCleaner_ || !library->cleaner(cleanerID_)) return nullptr;
  return library;
}

void MyCleanerEditorCoordinator::finish() {
  if (!editCleaner_) return;
  // Both sides are without heights, so a row resized from 40 to 60 and otherwise untouched
  // compares equal and nothing is written.
  if (initialCleanerForm_ && *initialCleanerForm_ == comparableCleanerForm(*editCleaner_)) return;
  auto library = libraryHoldingTheCleaner();
  if (!library) return;
  library->update(editCleaner_);
  if (!library->contentsChanged()) return;
  if (library->save()) {
    // A successful save arms the alert again. Of three failures in a row only the first is shown;
    // a failure after a success is shown anew.
    saveFailureTold_ = false;
  } else {
    tellSaveFailed();
  }
}

void MyCleanerEditorCoordinator::tellSaveFailed() {
  if (saveFailureTold_) return;
  // Set before the alert is presented, so a `finish` that runs while it is open does not present a
  // second one.
  saveFailureTold_ = true;
  ui::Alert alert;
  alert.messageText = ui::toQString(platform::localizedString(u"The library could not be saved."));
  alert.informativeText = ui::toQString(platform::localizedString(
      u"Your changes to the cleaner are kept and will be saved again when you leave it or close the window."));
  // The page may already be gone when the save fails; the alert then belongs to the navigation
  // controller's window.
  QWidget* window = mainView_ ? mainView_->window() : navigationController_.window();
  (alertPresenter_ ? *alertPresenter_ : ui::applicationAlertPresenter()).present(alert, window, [](const ui::AlertAnswer&) {});
}

String MyCleanerEditorCoordinator::title() const { return editCleaner_ ? editCleaner_->name() : String(u"??"); }

CleanerProperties MyCleanerEditorCoordinator::currentProperties() const {
  const QVCleanerInfo& info = editCleaner_->info();
  return {editCleaner_->uuid(), editCleaner_->name(), info.author, info.comment, info.version};
}

void MyCleanerEditorCoordinator::rename(const String& name) {
  if (!editCleaner_) return;
  // Start and changed values carry the same uuid, so `applyProperties` accepts the new name; the
  // other fields compare equal.
  const CleanerProperties start = currentProperties();
  CleanerProperties renamed = start;
  renamed.name = name;
  applyProperties(start, renamed);
}

void MyCleanerEditorCoordinator::titleClicked(QWidget* sender) {
  if (!editCleaner_) return;
  const CleanerProperties start = currentProperties();
  if (auto* previous = propertiesController()) {
    // The replaced popover must not apply its older values when it goes away, so its action is
    // removed before the deferred delete.
    previous->setUpdateAction({});
    previous->deleteLater();
  }
  auto* popover = new PropertiesController(sender ? sender->window() : nullptr);
  popover->setAttribute(Qt::WA_DeleteOnClose);
  popover->setStartProperties(start);
  // The start values are captured by copy because the popover reports back long after this method
  // has returned.
  popover->setUpdateAction([this, start](const CleanerProperties& changed) { applyProperties(start, changed); });
  propertiesController_ = popover;
  if (mainController() && sender) popover->popUp(*sender);
}

void MyCleanerEditorCoordinator::applyProperties(const CleanerProperties& start, const CleanerProperties& changed) {
  if (!editCleaner_) return;
  const QVCleanerInfo& info = editCleaner_->info();
  // Computed before the setters run. Afterwards the cleaner would already hold the new values, the
  // comparison would find no change, and neither library, page nor outline would be told.
  const bool anyChanged = changed.name != editCleaner_->name() || changed.author != info.author ||
                          changed.comment != info.comment || changed.version != info.version;
  if (changed.uuid == start.uuid) {
    editCleaner_->setName(changed.name);
    editCleaner_->setInfo({changed.author, changed.comment, changed.version});
  }
  if (!anyChanged) return;
  if (auto library = libraryHoldingTheCleaner()) library->update(editCleaner_);
  if (auto* page = mainController()) page->nameDidChange();
  if (parentCoordinator_) parentCoordinator_->reloadNavigationList();
  platform::NotificationCenter::defaultCenter().post(String(MyLibraryTitleChangedNotification));
}

}  // namespace qv::library_window
