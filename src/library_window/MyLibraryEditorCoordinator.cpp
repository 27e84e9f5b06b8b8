/*
 * Connects outline, pages, toolbar and library. A selection in the outline arrives at `showItem`,
 * which finishes and pops the old page, saves the library and starts the coordinator of the new
 * one. The navigation controller then reports the shown page, and that report rebuilds the
 * toolbar. The commands for adding, duplicating and renaming act through `selectItem`, so they
 * take the same path. `currentUUID_` and `childCoordinators_` together describe what is shown, and
 * `setupSplitView` has to run before selections have an effect.
 */
#include "library_window/MyLibraryEditorCoordinator.h"

#include <QApplication>
#include <QMainWindow>

#include "library/MyLibrary.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/LibraryImportTarget.h"
#include "library_window/MyLibraryStartCoordinator.h"
#include "platform/Log.h"
#include "platform/StringTable.h"
#include "ui_platform/QVNavigationController.h"
#include "ui_platform/QtString.h"

namespace qv::library_window {

using ui::QVNavigationController;

// Members are initialised in the order of their declaration: `myLibrary_` copies the weak pointer
// before the data source moves from it. Declaring the data source first would leave `myLibrary_`
// empty.
MyLibraryEditorCoordinator::MyLibraryEditorCoordinator(QVNavigationController& navigationController,
                                                       std::weak_ptr<MyLibrary> myLibrary, Environment environment,
                                                       QObject* parent)
    : QObject(parent),
      navigationController_(navigationController),
      myLibrary_(myLibrary),
      environment_(std::move(environment)),
      navlistDataSource_({EditorNavType::library, EditorNavType::groups, EditorNavType::cleaner}, std::move(myLibrary)) {}

MyLibraryEditorCoordinator::~MyLibraryEditorCoordinator() {
  // The outline belongs to the split view, which a window may keep alive longer than this object,
  // so its pointer back is cleared.
  if (navlistController_) navlistController_->setCoordinator(nullptr);
  // Disconnected before the page is popped, so a `didShow` caused by that pop cannot rebuild the
  // toolbar during destruction.
  disconnect(&navigationController_, nullptr, this, nullptr);
  // The page goes before its coordinator, which it refers to.
  leaveCurrentPage(false);
  toolbarHandler_.reset();
  // A split view that no window took is this coordinator's.
  if (mainController_ && !mainController_->parent()) delete mainController_.data();
}

void MyLibraryEditorCoordinator::setupSplitView() {
  // Connected before the outline exists, because making the outline already starts the first page
  // and its `didShow` must be heard.
  connect(&navigationController_, &QVNavigationController::didShow, this,
          [this](QWidget* page, bool) { navigationDidShow(page); });
  auto* splitView = new QSplitter(Qt::Horizontal);
  splitView->setObjectName(QStringLiteral("MyLibrarySplitView"));
  splitView->setChildrenCollapsible(false);
  splitView->setHandleWidth(1);
  // Stored before the outline is made: showing the first page can run `setupToolbar`, and
  // `window()` and `splitView()` answer from this pointer.
  mainController_ = splitView;
  // The outline selects the stored item as it is made, which starts that item's page.
  navlistController_ = new EditorNavListViewController(navlistDataSource_, *environment_.alerts, this);
  navlistController_->setMinimumWidth(160);
  splitView->addWidget(navlistController_);
  splitView->addWidget(&navigationController_);
  // Extra width goes to the content. From 220 and 600, a window that grows by 100 gives the page
  // 700 and leaves the sidebar at 220.
  splitView->setStretchFactor(0, 0);
  splitView->setStretchFactor(1, 1);
  splitView->setSizes({220, 600});
  titleChangedObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
      String(MyLibraryTitleChangedNotification), [this](const platform::Notification&) { titleChanged(); });
}

void MyLibraryEditorCoordinator::setupToolbar() {
  // The old toolbar goes with its handler, after the new one is made.
  std::unique_ptr<MyLibraryToolbarHandler> previous = std::move(toolbarHandler_);
  toolbarHandler_ = std::make_unique<MyLibraryToolbarHandler>(this);
  // Until a main window has taken the split view, the handler is made but its toolbar is not added
  // anywhere. A later call puts a new toolbar in the window.
  if (auto* mainWindow = qobject_cast<QMainWindow*>(window())) {
    if (previous) mainWindow->removeToolBar(previous->toolbar());
    mainWindow->addToolBar(Qt::TopToolBarArea, toolbarHandler_->toolbar());
    toolbarHandler_->toolbar()->show();
  }
  previous.reset();
  const ui::Coordinator* child = currentChild();
  toolbarHandler_->titleViewController().setTitle(ui::toQString(child ? child->title() : String(u"???")), QString());
}

void MyLibraryEditorCoordinator::titleChanged() {
  // A title notice can arrive before the first toolbar exists. Nothing is lost, since
  // `setupToolbar` reads the current title itself.
  if (!toolbarHandler_) return;
  const ui::Coordinator* child = currentChild();
  toolbarHandler_->titleViewController().setTitle(ui::toQString(child ? child->title() : title()), QString());
}

void MyLibraryEditorCoordinator::navigationDidShow(QWidget* page) {
  if (const auto* custom = dynamic_cast<const ui::CustomToolbarItems*>(page)) {
    QStringList identifiers;
    for (const String& identifier : custom->toolbarItemIdentifiers()) identifiers.push_back(ui::toQString(identifier));
    // The same extra items in the same order keep the existing toolbar.
    if (identifiers == customItems_) return;
    customItems_ = identifiers;
  } else {
    // A page without extra items gets a new toolbar even if the list was already empty, which also
    // brings in that page's title.
    customItems_.clear();
  }
  setupToolbar();
}

void MyLibraryEditorCoordinator::selectItem(const std::optional<String>& id) {
  if (!navlistController_) return;
  // Setting the id does not yet open a page; `selectCurrent` does. Without an id the outline's
  // current item is selected again.
  if (id) navlistController_->setCurrentID(*id);
  navlistController_->selectCurrent();
}

void MyLibraryEditorCoordinator::reloadNavigationList() {
  if (navlistController_) navlistController_->reload();
}

void MyLibraryEditorCoordinator::importFiles(const std::vector<std::filesystem::path>& files) {
  selectItem(String(LibraryImportID));
  // The selection above has made the import page's coordinator current. If the item has no page,
  // or its coordinator takes no files, the cast gives null and nothing is imported.
  if (auto* importPage = dynamic_cast<LibraryImportTarget*>(currentChild())) importPage->importFiles(files);
}

void MyLibraryEditorCoordinator::finish() {
  // The child goes first because it may put edits into the library, which the save below then
  // includes. That save also covers changes stored without saving, such as a rename.
  if (ui::Coordinator* child = currentChild()) child->finish();
  saveChangedLibrary();
}

void MyLibraryEditorCoordinator::saveChangedLibrary() const {
  if (const std::shared_ptr<MyLibrary> library = myLibrary_.lock(); library && library->contentsChanged()) library->save();
}

QWidget* MyLibraryEditorCoordinator::window() const {
  if (!mainController_) return nullptr;
  QWidget* top = mainController_->window();
  // For a widget without a parent, Qt returns the widget itself as its window. That case means no
  // window has taken the split view, and it is reported as null.
  return top == mainController_ ? nullptr : top;
}

String MyLibraryEditorCoordinator::title() const { return platform::localizedString(u"MyLibrary"); }

void MyLibraryEditorCoordinator::leaveCurrentPage(bool finishing) {
  if (childCoordinators_.empty()) {
    navigationController_.pop(QVNavigationController::AnimationStyle::None);
    return;
  }
  if (finishing) childCoordinators_.back()->finish();
  // The page leaves before its coordinator, which it may refer to.
  std::unique_ptr<ui::Coordinator> leaving = std::move(childCoordinators_.back());
  // Removed from the list before the pop, so a `didShow` during the pop finds no current child and
  // does not ask the leaving coordinator for its title. `leaving` keeps it alive until this method
  // returns.
  childCoordinators_.pop_back();
  navigationController_.pop(QVNavigationController::AnimationStyle::None);
}

std::unique_ptr<ui::Coordinator> MyLibraryEditorCoordinator::makePage(EditorNavType type, const String& id) {
  // The context carries a plain pointer to this object. `childCoordinators_` owns the pages'
  // coordinators, and the destructor drops them first.
  const PageContext context{navigationController_, myLibrary_, this};
  if (type == EditorNavType::library && libraryToolFromID(id) == LibraryTool::start)
    return std::make_unique<MyLibraryStartCoordinator>(context);
  const bool hasPage = type == EditorNavType::groups || type == EditorNavType::cleaner ||
                       (type == EditorNavType::library && libraryToolFromID(id));
  if (!hasPage || !environment_.makePage) return nullptr;
  return environment_.makePage(type, id, context);
}

void MyLibraryEditorCoordinator::showItem(const EditorNavNode& item) {
  if (item.uuid() == currentUUID_) return;
  leaveCurrentPage(true);
  saveChangedLibrary();
  if (std::unique_ptr<ui::Coordinator> child = makePage(item.type(), item.uuid())) {
    // Added before `start`, which pushes the page: the toolbar built in response takes its title
    // from `currentChild()`.
    childCoordinators_.push_back(std::move(child));
    childCoordinators_.back()->start();
  }
  // Recorded even if no page was made, so selecting such an item twice does not leave and save
  // again.
  currentUUID_ = item.uuid();
}

void MyLibraryEditorCoordinator::addNewCleaner() {
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  if (!library || !environment_.sheets.newCleaner) return;
  // The sheet may be confirmed after this coordinator is gone. The captured library still receives
  // the item, and the guarded pointer merely skips the selection.
  QPointer<MyLibraryEditorCoordinator> self(this);
  environment_.sheets.newCleaner(mainController_, library->uniqueName(u""),
                                 [library, self](const String& name, const String& comment) {
                                   const String uuid = library->addNewItem(LibraryItemType::cleaner, name, std::nullopt, comment);
                                   if (self) self->selectItem(uuid);
                                 });
}

void MyLibraryEditorCoordinator::addNewGroup() {
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  if (!library || !environment_.sheets.newGroup) return;
  std::vector<String> templates = library->templateNames();
  // Existing groups can serve as models too. Their names follow the library's templates, so two
  // templates and three groups offer five choices.
  for (String& name : library->groups().names()) templates.push_back(std::move(name));
  QPointer<MyLibraryEditorCoordinator> self(this);
  environment_.sheets.newGroup(mainController_, library->uniqueName(u""), templates,
                               [library, self](const String& name, const std::optional<String>& templateName) {
                                 const String uuid = library->addNewItem(LibraryItemType::group, name, templateName);
                                 if (self) self->selectItem(uuid);
                               });
}

void MyLibraryEditorCoordinator::deleteItem(const EditorNavNode& item) {
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  if (!library) return;
  if (item.uuid() == currentUUID_) {
    // Its editor must not write the item back when the next page is shown.
    leaveCurrentPage(false);
    // Cleared so that `showItem` does not mistake a later selection of this uuid for the page
    // already shown.
    currentUUID_.clear();
  }
  // No save is requested here; the next `showItem` or `finish` saves if the library reports
  // changes.
  library->removeItem(item.uuid());
}

void MyLibraryEditorCoordinator::duplicateItem(const EditorNavNode& item) {
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  if (!library) return;
  selectItem(library->duplicateItem(item.uuid()));
}

void MyLibraryEditorCoordinator::renameItem(const EditorNavNode& item, const String& name) {
  const std::shared_ptr<MyLibrary> library = myLibrary_.lock();
  // An unchanged name has to leave before the uniqueness check, which would find the item's own
  // name taken and beep.
  if (!library || name == item.name()) return;
  if (name.empty() || library->uniqueName(name) != name) {
    QApplication::beep();
    return;
  }
  const String uuid = item.uuid();  // the tree, and so `item`, may be rebuilt from here on
  selectItem(uuid);
  // If the selection did not reach the item, the current child belongs to another one, and
  // renaming through it would change the wrong cleaner or group.
  if (uuid != currentUUID_) return;
  if (auto* renamable = dynamic_cast<ui::NavItemRenamable*>(currentChild())) renamable->rename(name);
}

void MyLibraryEditorCoordinator::toggleSidebar(QWidget*) {
  if (navlistController_) navlistController_->setHidden(!navlistController_->isHidden());
}

void MyLibraryEditorCoordinator::titleClicked(QWidget* sender) {
  if (auto* clickable = dynamic_cast<ui::NavItemTitleClickable*>(currentChild())) clickable->titleClicked(sender);
}

bool MyLibraryEditorCoordinator::isTitleClickable() const {
  // Uses the same cast as `titleClicked`, so a title is reported clickable exactly when a click
  // would be passed on.
  return dynamic_cast<const ui::NavItemTitleClickable*>(currentChild()) != nullptr;
}

void MyLibraryEditorCoordinator::preview(QWidget* sender) {
  // Unlike title clicks, a preview is asked of the topmost page widget and not of its coordinator.
  // Pages that cannot preview ignore the command.
  if (auto* previewable = dynamic_cast<ui::NavItemPreviewable*>(navigationController_.topViewController()))
    previewable->preview(sender);
}

void MyLibraryEditorCoordinator::addItem(QWidget*) { platform::Log::out(std::string_view("coordinator captured add item")); }

void MyLibraryEditorCoordinator::toggleFavorite(QWidget*) {
  platform::Log::out(std::string_view("coordniator captured toggle favorite"));
}

}  // namespace qv::library_window
