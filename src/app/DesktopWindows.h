// DesktopWindows holds what the standard application shows: the menus of every window, routed
// through one responder chain whose application end answers the application's commands, the
// documents' file commands and the Find menu; the open documents with their windows; the clipboard
// workspace; the About window and the Develop menu.
//
// What callers may rely on:
//  - Every document window gets its own menu bar (the same menus, routed alike, with the quick menu
//    after the Clean menu) and, while "AppShowDevelopMenu" is on, the Develop menu;
//    updateDevelopMenus follows the preference.
//  - openFiles opens the text files among its paths in editor windows and gives the rest to
//    `otherFile` first (library and cleaner files go to the import); a path that names no file,
//    and a file that cannot be read, are reported in an alert and on standard error.
//  - startStandard reopens the documents a process that died left unsaved (AutosaveRecords.h), then
//    starts the clipboard workspace when it is enabled, and otherwise opens an untitled document
//    when no document is open and the application should open one.
//  - Follows the delegate's changes of mode: turning standard reopens the unsaved documents of a
//    process that died and shows the clipboard workspace (started then if it never was); turning
//    into an agent hides the workspace.
//  - The library window has the same menus and its item pages (the cleaner editor, the group
//    editor, the library tools); it goes with this object. While the object lives, a cleaner list
//    without a delegate applies cleaners to the front editor and opens the library window.
//  - shutdown writes the library window's edits into the library and saves it and writes the
//    workspace back to the clipboard; the windows go with this object.
//  - The Quit command asks about each edited document in turn and ends the event loop after the
//    last answer; Cancel keeps the application running. quitKeepingUnsavedDocuments asks nothing:
//    the edited documents stay in their recovery records, to be reopened by the next launch.
//    Either ends the loop without closing windows (QCoreApplication::exit), so the clipboard
//    workspace is written back only when it is shown, and no close is refused half-way.
//  - When the last window of a standard instance closes and the delegate says the application
//    should then end ("AppQuitWhenLastWindowClosed"), the Quit command runs.
//
// REQUIRES: a QApplication, the client facade and the update checker for the object's lifetime.
// Main thread only.
#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/AppMenuActions.h"
#include "editor/document/AutosaveRecords.h"
#include "editor/document/OpenDocuments.h"
#include "editor/document/QVDocumentController.h"
#include "editor/find/QVTextFindProxy.h"
#include "editor/document/RecentDocuments.h"
#include "platform/String.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/ResponderList.h"

namespace qv::app {

class AboutWindow;
class FirstLaunch;
class QVAppDelegate;
class QVDevelopMenuHandler;

class DesktopWindows : public QObject {
  Q_OBJECT

 public:
  struct Services {
    QVAppDelegate* delegate = nullptr;
    std::function<void()> showPreferencesWindow;
    std::function<QIcon()> iconOfTheDay;
    std::function<void()> showSpecialDayIcons;
  };

  explicit DesktopWindows(Services services, QObject* parent = nullptr);
  ~DesktopWindows() override;

  // Paths given to this launch or a later one; `otherFile` answers whether it took a path.
  // Answers whether a text file was opened.
  bool openFiles(const std::vector<std::filesystem::path>& paths, const std::function<bool(const std::filesystem::path&)>& otherFile);
  void startStandard(bool openedAFile);
  // A later launch without files: the workspace comes back, when it is on.
  void reopen();
  void transformToAgent();
  void transformToStandardApp();
  void updateDevelopMenus();
  void quit();
  void quitKeepingUnsavedDocuments();
  void shutdown();

  editor::OpenDocuments& documents() { return *documents_; }
  const ui::ActionRouter& router() const { return router_; }

 private:
  void decorate(QWidget& window);
  void showAbout();

  Services services_;
  ui::MessageBoxAlertPresenter alerts_;
  ui::ResponderList applicationResponders_;
  ui::ActionRouter router_{&applicationResponders_};
  editor::QVDocumentController documentController_;
  editor::QVTextFindProxy findProxy_;
  std::unique_ptr<editor::FileDialogOpenPanel> openPanel_;
  editor::AutosaveRecords autosaveRecords_;
  editor::RecentDocuments recentDocuments_;
  std::unique_ptr<editor::OpenDocuments> documents_;
  std::unique_ptr<AppMenuActions> menuActions_;
  std::unique_ptr<FirstLaunch> firstLaunch_;
  std::unique_ptr<AboutWindow> about_;
  std::vector<QPointer<QVDevelopMenuHandler>> developMenus_;
};

}  // namespace qv::app
