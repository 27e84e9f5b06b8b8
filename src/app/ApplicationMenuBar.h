// ApplicationMenuBar holds the application's menus: Quorvane, File, Edit, Format, View, Clean,
// Window and Help, each with its mnemonic (Alt+C opens Clean). As on the Linux desktops, Quit
// (Ctrl+Q) ends the File menu and Save As is Ctrl+Shift+S. File > Open Recent lists the recent
// documents, newest first, with "Clear Menu"; the Window menu lists, after My Library, every shown
// window with a title, the active one checked; choosing one brings it forward. View zooms in and out
// (Ctrl++ or Ctrl+=, Ctrl+-) and to the editor's scales (Ctrl+0 is 100%).
// Each command item is named by its command (QAction::objectName, e.g. "showMyLibrary") and routed
// through `router` (ActionRouter.h), so an item whose window or handler does not exist yet shows,
// disabled. The Clean menu lists the library's cleaners (QVCleanMenuDelegate.h).
//
// A window shows the menus of its own menu bar: takeMenuBar hands it over (QMainWindow::setMenuBar).
// REQUIRES: `router` outlives the menu bar. Main thread only.
#pragma once

#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/QVCleanMenuDelegate.h"
#include "editor/document/RecentDocuments.h"
#include "ui_platform/ActionRouter.h"

namespace qv::app {

// What File > Open Recent lists, and how it opens one; without a list the submenu stays empty.
struct RecentFiles {
  editor::RecentDocuments* documents = nullptr;
  std::function<void(const std::filesystem::path&)> open = {};
};

class ApplicationMenuBar {
 public:
  ApplicationMenuBar(ui::ActionRouter& router, QVMenuDelegateBase::TargetFinder targetTextView,
                     QVCleanMenuDelegate::LibraryItems libraryItems, RecentFiles recentFiles = {});

  QMenuBar& menuBar() { return *menuBarView_; }
  // Gives up the menu bar to its window, which owns it from then on; this object must then go
  // before the window or with it.
  QMenuBar* takeMenuBar();
  QMenu& cleanMenu() { return *cleanMenu_; }

 private:
  QMenu& addMenu(const char* title);
  // View > Zoom: one item per scale of the editor's scroll view, 100% on Ctrl+0.
  void addScaleItems(QMenu& menu);
  void fillRecentFiles(QMenu& menu) const;
  static void fillWindowList(QMenu& menu, QAction* listStart);

  ui::ActionRouter& router_;
  std::unique_ptr<QMenuBar> menuBar_ = std::make_unique<QMenuBar>();
  QMenuBar* menuBarView_ = menuBar_.get();
  QMenu* cleanMenu_ = nullptr;
  RecentFiles recentFiles_;
  std::unique_ptr<QVCleanMenuDelegate> cleanMenuDelegate_;
};

}  // namespace qv::app
