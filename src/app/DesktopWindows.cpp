/*
 * Wires the desktop application's windows, documents and menus together. The constructor builds
 * the open documents, the menu actions and the first-launch steps, then fills in settings of the
 * library window, the cleaner list and the clipboard workspace with functions that call back into
 * this object; the destructor withdraws those settings. Main windows pass through decorate(),
 * which gives each its own menu bar joined to the shared router. Starting, changing between agent
 * and standard application, and quitting are then forwarded to the documents and the clipboard
 * workspace.
 */
#include "app/DesktopWindows.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <iostream>

#include "app/AboutWindow.h"
#include "app/AppUpdater.h"
#include "app/ApplicationMenuBar.h"
#include "app/BatchFileCleanerController.h"
#include "app/BundleVersion.h"
#include "app/DocNavigator.h"
#include "app/FirstLaunch.h"
#include "app/LaunchArguments.h"
#include "app/NotesController.h"
#include "app/QVAppDelegate.h"
#include "app/QVDevelopMenuHandler.h"
#include "app/QVPickCleaner.h"
#include "app/QVQuickMenuDelegate.h"
#include "app/UpdateBar.h"
#include "cleaner_editor/CleanerEditorController.h"
#include "client/QVClient.h"
#include "editor/workspace/ClipboardWorkspace.h"
#include "editor/document/DocumentSavePanel.h"
#include "editor/workspace/QVClipWorkspaceWindowController.h"
#include "editor/window/QVEditWindow.h"
#include "editor/textview/QVTextView.h"
#include "helpers/QVPrefsMigration.h"
#include "library/MyLibrary.h"
#include "library_window/EditorContainerWindowController.h"
#include "library_window/LibraryPages.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/ResourceDirectory.h"
#include "ui_platform/FileViewer.h"
#include "ui_platform/MenuUtilities.h"
#include "ui_platform/QVCleanerListViewController.h"
#include "ui_platform/QtString.h"

namespace qv::app {

namespace {

// Turns a failed lookup into an empty optional, so the menu actions and the first-launch steps,
// which share this function, have no error code to handle.
std::optional<std::filesystem::path> applicationSupportFolder() {
  std::error_code error;
  std::filesystem::path folder = platform::Folders::applicationSupport(&error);
  if (error) return std::nullopt;
  return folder;
}

void chooseSaveFile(QWidget* window, editor::QVTextEditDocument& document, const QString& suggestedName,
                    editor::DocumentSavePanel::Chosen chosen) {
  editor::DocumentSavePanel::open(document, suggestedName, window, std::move(chosen));
}

}  // namespace

// REQUIRES: a shared client, dereferenced at once, and a delegate, whose signals are connected at
// the end. The order of the steps matters: documents_ is made before the responder list takes a
// reference to it, and firstLaunch_ before the clipboard workspace gets a maker whose controllers
// call it.
DesktopWindows::DesktopWindows(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
  QVClient& client = *QVClient::shared();
  documents_ = std::make_unique<editor::OpenDocuments>(editor::OpenDocuments::Environment{
      .router = &router_,
      .client = &client,
      .documents = &documentController_,
      .alerts = &alerts_,
      .chooseSaveFile = chooseSaveFile,
      .chooseFilesToOpen =
          [this](const std::optional<std::filesystem::path>& folder,
                 std::function<void(std::vector<std::filesystem::path>)> open) {
            // The choice comes back through a callback, so the panel is held in a member to
            // outlive this function. Opening another panel destroys the one before.
            openPanel_ = std::make_unique<editor::FileDialogOpenPanel>(QApplication::activeWindow());
            if (folder) openPanel_->dialog().setDirectory(QString::fromStdString(folder->string()));
            // The callback keeps its own copy of `open`; a cancelled panel never calls it.
            documentController_.beginOpenPanel(*openPanel_, [open](bool confirmed, const std::vector<std::filesystem::path>& files) {
              if (confirmed) open(files);
            });
          },
      .windowDidOpen = [this](editor::QVEditWindow& window) { decorate(window); },
      .autosave = &autosaveRecords_,
      .recentDocuments = &recentDocuments_});
  // An agent goes on running with no windows. A standard application quits if the delegate agrees,
  // and then by way of quit(), so unsaved documents are still reviewed.
  connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
    QVAppDelegate* delegate = services_.delegate;
    if (delegate != nullptr && !delegate->agentMode() && delegate->applicationShouldTerminateAfterLastWindowClosed()) quit();
  });

  menuActions_ = std::make_unique<AppMenuActions>(AppMenuActions::Environment{
      .makeNewDocumentWithType =
          [this](const QString& type) -> std::optional<QString> {
            documents_->newDocument(ui::fromQString(type));
            return std::nullopt;
          },
      .showImport = [] { library_window::EditorContainerWindowController::shared().showImport(); },
      .showExport = [] { library_window::EditorContainerWindowController::shared().showExport(); },
      .showMyLibrary = [] { library_window::EditorContainerWindowController::shared().showWindow(); },
      .showPreferencesWindow = services_.showPreferencesWindow,
      .showAboutPanel = [this] { showAbout(); },
      .showBatchCleanerPanel =
          [] {
            BatchFileCleanerController& batch = BatchFileCleanerController::shared();
            batch.show();
            batch.raise();
            batch.activateWindow();
          },
      .openHelp = [](NavDestination destination) { DocNavigator::shared().open(destination); },
      .showNotes = [] { NotesController::showNotes(); },
      .updates = &AppUpdater::shared(),
      .openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); },
      .beep = [] { QApplication::beep(); },
      .supportFolder = applicationSupportFolder,
      .revealInFileViewer = [](const std::filesystem::path& folder) { ui::revealInFileViewer(folder); },
      .console = [](const QString& line) { platform::Log::out(line.toStdString()); },
      .quit = [this] { quit(); }});
  applicationResponders_.add(*menuActions_);
  applicationResponders_.add(*documents_);
  applicationResponders_.add(findProxy_);

  firstLaunch_ = std::make_unique<FirstLaunch>(FirstLaunch::Environment{
      .version = BundleVersion::application(),
      .backupLibrary = [] { MyMainLibrary::backupLibrary(); },
      .updateOlderPreferences = [] { QVPrefsMigration::updateOlderPreferences(); },
      .applicationSupportFolder = applicationSupportFolder,
      .alerts = std::make_shared<ui::MessageBoxAlertPresenter>(),
      .sheetWindow = [] { return QApplication::activeWindow(); },
      .importFiles =
          [this](const std::vector<std::filesystem::path>& folders) {
            for (const auto& folder : folders) services_.delegate->openFile(folder);
          }});
  // Runs before the library window is given its pages below, so whatever it does to the library or
  // preferences before returning is already in place for them.
  firstLaunch_->run();

  library_window::EditorContainerWindowController& libraryWindow = library_window::EditorContainerWindowController::shared();
  libraryWindow.setPages(library_window::libraryPages([] { return new cleaner_editor::CleanerEditorController; }),
                         library_window::libraryItemSheets());
  decorate(libraryWindow);
  // This setting is static and would outlast this object, so the destructor replaces it with an
  // empty one.
  ui::QVCleanerListViewController::setDefaultDestinations(
      {.frontEditor = [] { return static_cast<ui::CleanerTextTarget*>(editor::currentEditorTextView()); },
       .openLibraryWindow = [] { library_window::EditorContainerWindowController::shared().showWindow(); }});

  // The maker runs after this constructor has returned. Capturing `client` by reference is still
  // sound, because it binds to the QVClient object and not to the local name. The captured `this`
  // is why the destructor takes the maker back.
  editor::ClipboardWorkspace::shared().setControllerMaker([this, &client] {
    editor::QVClipWorkspaceWindowController::Environment environment;
    environment.makeUpdateBar = []() -> QWidget* {
      AppUpdater& updater = AppUpdater::shared();
      // A null result stands for no bar; whether a check is overdue is decided at the time of this
      // call, not when the maker is set.
      return updater.overdueForUpdateCheck() ? new UpdateBar(updater) : nullptr;
    };
    environment.updateCheckedNotification = String(AppUpdater::checkedForUpdates);
    environment.importCheck = [this] { firstLaunch_->showImportAlertIfNeeded(); };
    auto controller = std::make_unique<editor::QVClipWorkspaceWindowController>(router_, client, std::move(environment));
    decorate(controller->window());
    return controller;
  });

  connect(services_.delegate, &QVAppDelegate::didTransformToAgent, this, &DesktopWindows::transformToAgent);
  connect(services_.delegate, &QVAppDelegate::didTransformToStandardApp, this, &DesktopWindows::transformToStandardApp);
}

// Everything outside that calls back into this object is cut off before its members go. The
// library window is destroyed while documents_ still exists, since its menus open files through
// it. documents_ is then reset by hand, while the router, alerts and records it holds pointers to
// are still alive.
DesktopWindows::~DesktopWindows() {
  ui::QVCleanerListViewController::setDefaultDestinations({});
  library_window::EditorContainerWindowController::destroyShared();
  editor::ClipboardWorkspace::shared().setWinController(nullptr);
  editor::ClipboardWorkspace::shared().setControllerMaker({});
  documents_.reset();
}

// Returns true when at least one path opened as a document; files taken by `otherFile` do not
// count. A failure is reported and the loop goes on: a missing file, one that `otherFile` takes
// and a readable text give one alert and true, while the first two alone give false.
bool DesktopWindows::openFiles(const std::vector<std::filesystem::path>& paths,
                               const std::function<bool(const std::filesystem::path&)>& otherFile) {
  bool opened = false;
  for (const auto& path : paths) {
    // Checked first, so `otherFile` is never asked about a path that names no file.
    if (!namesAFile(path)) {
      std::cerr << "quorvane-app: there is no file " << path << "\n";
      documents_->tellCannotOpen(path, tr("There is no file at %1.").arg(QString::fromStdString(path.string())));
      continue;
    }
    if (otherFile(path)) continue;
    if (Result<void> shown = documents_->openFile(path); !shown) {
      std::cerr << "quorvane-app: " << path.string() << ": " << shown.error().message << "\n";
      documents_->tellCannotOpen(path, QString::fromStdString(shown.error().message));
    } else {
      opened = true;
    }
  }
  return opened;
}

// Recovery comes first so that recovered documents count: if it leaves two open, count() is 2 and
// no untitled one is added. With the clipboard workspace enabled, its own startup takes over and
// `openedAFile` plays no part.
void DesktopWindows::startStandard(bool openedAFile) {
  documents_->recoverAutosavedDocuments();
  if (editor::ClipboardWorkspace::enabled()) {
    editor::ClipboardWorkspace::autoStartup();
    return;
  }
  if (!openedAFile && services_.delegate->applicationShouldOpenUntitledFile() && documents_->count() == 0)
    documents_->newDocument();
}

void DesktopWindows::reopen() {
  if (editor::ClipboardWorkspace::enabled()) editor::ClipboardWorkspace::shared().reopen();
}

void DesktopWindows::transformToAgent() { editor::ClipboardWorkspace::shared().transformToAgent(); }

void DesktopWindows::transformToStandardApp() {
  // An agent never started standard: this is its standard launch.
  documents_->recoverAutosavedDocuments();
  editor::ClipboardWorkspace& workspace = editor::ClipboardWorkspace::shared();
  // Without a window controller there is nothing to convert, so the workspace goes through its
  // startup instead.
  if (workspace.winController() == nullptr) {
    editor::ClipboardWorkspace::autoStartup();
  } else {
    workspace.transformToStandardApp();
  }
}

void DesktopWindows::updateDevelopMenus() {
  // A handler is destroyed with its window and its QPointer turns null. Those entries have to go
  // before the loop, which dereferences each one left.
  developMenus_.erase(std::remove(developMenus_.begin(), developMenus_.end(), nullptr), developMenus_.end());
  for (const QPointer<QVDevelopMenuHandler>& handler : developMenus_) handler->updateDevelopMenu();
}

// The exit sits in the review's callback, so returning from here does not mean the application is
// ending; a review answered with false leaves it running.
void DesktopWindows::quit() {
  documents_->reviewUnsavedDocuments([](bool quit) {
    if (quit) QCoreApplication::exit(0);
  });
}

// Asks nothing: the documents are autosaved before the exit, so that recoverAutosavedDocuments can
// find them at a later start.
void DesktopWindows::quitKeepingUnsavedDocuments() {
  documents_->autosaveAll();
  QCoreApplication::exit(0);
}

// hasShared() is asked before shared(), which makes the window on first use and would otherwise
// build one just to end the session.
void DesktopWindows::shutdown() {
  // A quit from the library window's own menu neither closes nor deactivates it.
  if (library_window::EditorContainerWindowController::hasShared())
    library_window::EditorContainerWindowController::shared().finishEditing();
  if (editor::ClipboardWorkspace::enabled()) editor::ClipboardWorkspace::shared().shutdown();
}

// Widgets that are not main windows are left alone. The menu bar has to be installed first,
// because the quick menu and the Develop handler are both added to whatever mainWindow->menuBar()
// returns. Call it once for each window: a second call would add a second set of menus.
void DesktopWindows::decorate(QWidget& window) {
  auto* mainWindow = qobject_cast<QMainWindow*>(&window);
  if (mainWindow == nullptr) return;
  auto* menus = new ApplicationMenuBar(
      router_, [] { return static_cast<ui::CleanerTextTarget*>(editor::currentEditorTextView()); },
      [] {
        QVClientGroupsContainer& groups = QVClient::shared()->groups();
        return groups.itemList(groups.libraryGroup(), u"");
      },
      {.documents = &recentDocuments_,
       .open = [this](const std::filesystem::path& file) { documents_->openChosenFiles({file}); }});
  mainWindow->setMenuBar(menus->takeMenuBar());
  // takeMenuBar() hands over just the bar. The object behind it is deleted here, once its window
  // is gone.
  connect(&window, &QObject::destroyed, [menus] { delete menus; });
  // The quick menu stands before the Window menu.
  QMenuBar& bar = *mainWindow->menuBar();
  auto* quickMenu = new QMenu(tr("Q&uick Menu"), &bar);
  const std::optional<int> windowMenu = ui::indexOfItemWithTag(bar, mainMenuTagBeforeDevelop);
  // A null action makes insertMenu append, so a bar without the tagged item gets the quick menu at
  // its end.
  bar.insertMenu(windowMenu ? bar.actions().at(*windowMenu) : nullptr, quickMenu);
  new QVQuickMenuDelegate(*quickMenu, *QVClient::shared(),
                          [] { return static_cast<ui::CleanerTextTarget*>(editor::currentEditorTextView()); }, quickMenu);
  auto* develop = new QVDevelopMenuHandler(
      *mainWindow->menuBar(),
      {.makeDockless = [this] { services_.delegate->makeInvisibleInDock(); },
       .pickCleaner = [](const std::optional<String>& start) { return QVPickCleaner::showPickListWithStart(start); },
       .showRegexDebugger = [] { DocNavigator::shared().open(NavDestination::webDebugger); },
       .showRegexTutorial = [] { DocNavigator::shared().open(NavDestination::regexOneTutorial); },
       .showSpecialDayIcons = services_.showSpecialDayIcons,
       .console = [](const String& line) { platform::Log::out(StringView(line)); }},
      &window);
  // ApplicationMenuBar was given the router for its own menus; the Develop menu is made apart from
  // it and has to be attached separately.
  router_.attach(develop->developMenu());
  developMenus_.emplace_back(develop);
  // Calls to updateDevelopMenus() made before this window existed did not reach the new handler,
  // so it is brought up to date now.
  develop->updateDevelopMenu();
}

void DesktopWindows::showAbout() {
  // The window is built once and kept, so the icon of the day is the one from the first showing,
  // even if the day changes while the application runs.
  if (!about_) {
    const std::filesystem::path credits = platform::resourceDirectory() / "credits.txt";
    about_ = std::make_unique<AboutWindow>(AboutWindow::Contents{.version = BundleVersion::application(),
                                                                 .icon = services_.iconOfTheDay(),
                                                                 .creditsPath = QString::fromStdString(credits.string())},
                                           *QVClient::shared());
  }
  about_->showAppInfoTab();
  about_->show();
  // show() does nothing for a window already visible, so raising and activating are what bring it
  // forward from behind others.
  about_->raise();
  about_->activateWindow();
}

}  // namespace qv::app
