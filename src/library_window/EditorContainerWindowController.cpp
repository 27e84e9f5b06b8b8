/*
 * Hosts the library's pages in one window and creates their coordinator only when the window is
 * first shown. Every request to show something goes through showWindow, which loads the contents
 * if needed, so the coordinator exists by the time it is used. Closing the window or losing
 * activation leads to finishEditing, which lets the coordinator complete the current page.
 */
#include "library_window/EditorContainerWindowController.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>

#include "engine/Services.h"
#include "library/MyLibrary.h"
#include "library_window/LibraryPages.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SharedObject.h"

namespace qv::library_window {

EditorContainerWindowController::EditorContainerWindowController(std::weak_ptr<MyLibrary> myLibrary,
                                                                 MyLibraryEditorCoordinator::Environment environment,
                                                                 QWidget* parent)
    : QMainWindow(parent), myLibrary_(std::move(myLibrary)), environment_(std::move(environment)) {
  setObjectName(QStringLiteral("MyLibraryWindow"));
  setWindowTitle(tr("My Library"));
  setUnifiedTitleAndToolBarOnMac(true);
  setMinimumSize(720, 420);
  resize(960, 600);
  // The environment holds only a plain pointer to the presenter, so ownAlerts_ keeps the default
  // one alive. It is filled in here, before windowDidLoad hands the environment to the
  // coordinator.
  if (!environment_.alerts) {
    ownAlerts_ = std::make_unique<ui::MessageBoxAlertPresenter>();
    environment_.alerts = ownAlerts_.get();
  }
}

// The coordinator goes before the widgets it refers to.
EditorContainerWindowController::~EditorContainerWindowController() { coordinator_.reset(); }

// The cast gives null when the main library is not a MyLibrary, and the window then starts with an
// empty weak pointer. The main library is read once, so a later replacement is not picked up by an
// existing window.
std::unique_ptr<EditorContainerWindowController> EditorContainerWindowController::makeForMainLibrary() {
  return std::make_unique<EditorContainerWindowController>(
      std::dynamic_pointer_cast<MyLibrary>(services().mainLibrary),
      MyLibraryEditorCoordinator::Environment{.makePage = libraryPages(), .sheets = libraryItemSheets(), .alerts = nullptr});
}

EditorContainerWindowController& EditorContainerWindowController::shared() {
  return ui::SharedObject<EditorContainerWindowController>::current("library window");
}

// Asks without creating the window, unlike shared(); there may be no holder at all.
bool EditorContainerWindowController::hasShared() {
  const auto* holder = ui::SharedObject<EditorContainerWindowController>::holder();
  return holder != nullptr && holder->made();
}

void EditorContainerWindowController::destroyShared() {
  if (auto* holder = ui::SharedObject<EditorContainerWindowController>::holder()) holder->reset();
}

// Replaces the pages and sheets but leaves the alert presenter as it was.
void EditorContainerWindowController::setPages(PageCoordinatorFactory makePage, NewItemSheets sheets) {
  environment_.makePage = std::move(makePage);
  environment_.sheets = std::move(sheets);
}

// Runs once, as a set coordinator_ is what marks the window as loaded. The split view is set up
// before it becomes the central widget, and the notification is posted last, when content and
// toolbar are in place.
void EditorContainerWindowController::windowDidLoad() {
  navigationController_ = new ui::QVNavigationController(new QWidget);
  navigationController_->setObjectName(QStringLiteral("navigationController"));
  coordinator_ = std::make_unique<MyLibraryEditorCoordinator>(*navigationController_, myLibrary_, environment_);
  coordinator_->setupSplitView();
  setCentralWidget(coordinator_->mainController());
  coordinator_->setupToolbar();
  platform::NotificationCenter::defaultCenter().post(String(MyLibraryTitleChangedNotification), this);
}

void EditorContainerWindowController::showWindow() {
  if (!isWindowLoaded()) windowDidLoad();
  QMainWindow::show();
  raise();
  activateWindow();
}

void EditorContainerWindowController::show(const std::optional<String>& itemID) {
  showWindow();
  coordinator_->selectItem(itemID);
}

void EditorContainerWindowController::importFiles(const std::vector<std::filesystem::path>& files) {
  showWindow();
  coordinator_->importFiles(files);
  // Files handed over at launch come before the launch's own windows (the clipboard workspace):
  // the page that lists them comes forward again once those are shown.
  QTimer::singleShot(0, this, [this] {
    // This window is the timer's context object, so the call is dropped if the window is destroyed
    // before the event loop gets to it.
    raise();
    activateWindow();
  });
}

// A window that was never shown has no coordinator and nothing to finish.
void EditorContainerWindowController::finishEditing() {
  if (coordinator_) coordinator_->finish();
}

void EditorContainerWindowController::closeEvent(QCloseEvent* event) {
  finishEditing();
  QMainWindow::closeEvent(event);
}

void EditorContainerWindowController::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Qt sends this event both on gaining and on losing activation; only the loss finishes the page.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) finishEditing();
}

}  // namespace qv::library_window
