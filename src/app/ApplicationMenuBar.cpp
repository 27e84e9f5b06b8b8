/*
 * Builds the application's menus from tables of title, command and shortcut, and attaches them to
 * the router, which enables the items and carries out their commands. Two lists change at run
 * time, the recent files and the open windows, and are rebuilt each time their menu is about to
 * show. The Clean menu is left to its own delegate. Menus are filled strictly by appending, so the
 * order of calls in the constructor is the order on screen. The bar belongs to this object until
 * takeMenuBar hands it to a window.
 */
#include "app/ApplicationMenuBar.h"

#include <QApplication>
#include <QKeySequence>
#include <QPointer>

#include "app/QVDevelopMenuHandler.h"
#include "editor/textview/QVZoomableScrollView.h"
#include "ui_platform/MenuUtilities.h"

#include <initializer_list>

namespace qv::app {

namespace {

// One row of a menu table; a row without a shortcut gets an empty key sequence.
struct CommandItem {
  const char* title;  // nullptr: a separator
  const char* command;
  QKeySequence shortcut = {};
};

const CommandItem separator{nullptr, nullptr};

// Appends the rows to the end of the menu, so one menu can be filled by several calls with
// submenus added in between.
void addItems(QMenu& menu, std::initializer_list<CommandItem> items) {
  for (const CommandItem& item : items) {
    if (item.title == nullptr) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QMenu::tr(item.title));
    // The object name is the item's command, so renaming it here cuts the item off from its
    // handler.
    action->setObjectName(item.command);
    action->setShortcut(item.shortcut);
    action->setEnabled(false);  // until a responder takes it
  }
}

}  // namespace

ApplicationMenuBar::ApplicationMenuBar(ui::ActionRouter& router, QVMenuDelegateBase::TargetFinder targetTextView,
                                       QVCleanMenuDelegate::LibraryItems libraryItems, RecentFiles recentFiles)
    : router_(router), recentFiles_(std::move(recentFiles)) {
  addItems(addMenu("&Quorvane"), {
                                    {"About Quorvane", "showAboutPanel"},
                                    separator,
                                    {"Preferences…", "showPreferencesWindow", QKeySequence::Preferences},
                                    {"Check for Updates…", "checkForUpdates"},
                                });
  QMenu& file = addMenu("&File");
  addItems(file, {
                     {"New", "newDocument", QKeySequence::New},
                     {"New Rich Text Document", "newRichTextDocument"},
                     {"New Plain Text Document", "newPlainTextDocument"},
                     {"Open…", "openDocument", QKeySequence::Open},
                 });
  // Made with QMenu directly and not attached to the router here, because its items carry their
  // own handlers.
  QMenu* recent = file.addMenu(QMenu::tr("Open Recent"));
  recent->setObjectName(QStringLiteral("openRecentMenu"));
  // The handler uses this object, which is why it must not outlive its window's menu bar without
  // being asked to: this object has to exist whenever the submenu opens.
  QObject::connect(recent, &QMenu::aboutToShow, recent, [this, recent] { fillRecentFiles(*recent); });
  // Filled once right away as well, so the submenu has its items before it is first opened.
  fillRecentFiles(*recent);
  // The desktops' own keys, whatever the platform theme says.
  addItems(file, {
                     separator,
                     {"Close", "performClose", QKeySequence::Close},
                     {"Save", "saveDocument", QKeySequence::Save},
                     {"Save As…", "saveDocumentAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                     {"Revert to Saved", "revertDocumentToSaved"},
                     separator,
                     {"Print…", "printDocument", QKeySequence::Print},
                     separator,
                     {"Import Cleaners…", "importCleaners"},
                     {"Export Cleaners…", "exportCleaners"},
                     separator,
                     {"Batch File Cleaning…", "showBatchCleanerPanel"},
                     separator,
                     {"Quit", "quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                 });
  QMenu& edit = addMenu("&Edit");
  addItems(edit, {
                                {"Undo", "undo", QKeySequence::Undo},
                                {"Redo", "redo", QKeySequence::Redo},
                                separator,
                                {"Cut", "cut", QKeySequence::Cut},
                                {"Copy", "copy", QKeySequence::Copy},
                                {"Paste", "paste", QKeySequence::Paste},
                                {"Duplicate", "duplicate", QKeySequence(Qt::CTRL | Qt::Key_D)},
                                {"Select All", "selectAll", QKeySequence::SelectAll},
                                // Keys the desktops leave to applications, as their editors use them.
                                {"Select Line", "selectLine", QKeySequence(Qt::CTRL | Qt::Key_L)},
                                {"Select Paragraph", "selectParagraph", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
                                separator,
                                {"Move Line Up", "moveLineUp", QKeySequence(Qt::ALT | Qt::Key_Up)},
                                {"Move Line Down", "moveLineDown", QKeySequence(Qt::ALT | Qt::Key_Down)},
                                separator,
                                {"Find…", "showFindPanel", QKeySequence::Find},
                                {"Find Next", "findNext", QKeySequence::FindNext},
                                {"Find Previous", "findPrevious", QKeySequence::FindPrevious},
                                {"Use Selection for Find", "takeFindStringFromSelection"},
                            });
  // Linux desktops redo with Ctrl+Shift+Z, whatever key scheme the platform theme reports.
  if (QAction* redo = edit.findChild<QAction*>(QStringLiteral("redo"))) {
    // The platform's own redo keys stay first and Ctrl+Shift+Z is added only when missing: a list
    // of Ctrl+Y becomes Ctrl+Y, Ctrl+Shift+Z, while a list that already holds it is unchanged.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (const QKeySequence linuxRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); !keys.contains(linuxRedo)) keys.append(linuxRedo);
    redo->setShortcuts(keys);
  }
  addItems(addMenu("F&ormat"), {
                                  {"Make Plain Text", "toggleRich"},
                                  {"Prevent Editing", "toggleReadOnly"},
                                  {"Allow Hyphenation", "toggleHyphenation"},
                              });
  QMenu& view = addMenu("&View");
  addItems(view, {
                     {"Wrap Lines", "toggleWrapText"},
                     {"Show Invisible Characters", "toggleInvisibles"},
                     {"Show Line Numbers", "toggleLineNumbers"},
                     {"Highlight Current Line", "toggleShowCurrentLine"},
                     {"Show Word Count", "toggleWordCount"},
                     {"Use Dark Background", "toggleUseDarkBackground"},
                     {"Show Inspector Bar", "toggleUseInspectorBar"},
                     separator,
                     {"Zoom In", "zoomIn", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
                     {"Zoom Out", "zoomOut", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                 });
  // Ctrl+= is Ctrl++ without Shift on most layouts.
  if (QAction* zoomIn = view.findChild<QAction*>(QStringLiteral("zoomIn"))) {
    // Replaces the single shortcut from the table, so Ctrl++ has to be repeated here. The first
    // key is the one the menu shows.
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  }
  // Placed between the two addItems calls so that the submenu follows Zoom Out.
  addScaleItems(*view.addMenu(QMenu::tr("Zoom")));
  addItems(view, {
                     separator,
                     {"Show Sidebar", "toggleSidebar"},
                 });
  // Not made through addMenu, so it is not attached to the router here; the delegate looks after
  // it. Both callbacks are moved into the delegate and must not be used below this point.
  cleanMenu_ = menuBar_->addMenu(QMenu::tr("&Clean"));
  cleanMenuDelegate_ =
      std::make_unique<QVCleanMenuDelegate>(*cleanMenu_, std::move(targetTextView), std::move(libraryItems));
  QMenu& window = addMenu("&Window");
  addItems(window, {{"My Library", "showMyLibrary"}});
  // Marks where the window list starts. Everything after it is removed at each opening, so fixed
  // items of this menu have to be added before it.
  QAction* windowList = window.addSeparator();
  QObject::connect(&window, &QMenu::aboutToShow, &window, [&window, windowList] { fillWindowList(window, windowList); });
  ui::setMenuTag(*window.menuAction(), mainMenuTagBeforeDevelop);
  addItems(addMenu("&Help"), {
                                {"Quorvane Help", "showProductHelp", QKeySequence::HelpContents},
                                {"Release Notes", "showReleaseNotes"},
                                separator,
                                {"Regular Expression Reference", "showRegexRef"},
                                {"Regular Expression Tips", "showRegexInfo"},
                                {"Regular Expression Debugger", "showRegexDebugger"},
                                separator,
                                {"Show Support Folder", "showSupportFolderInFinder"},
                                separator,
                                {"Quorvane Home Page", "openHomepage"},
                                {"Discussion Forums", "openDiscussionPage"},
                                {"Notes", "showNotes"},
                            });
}

// All items share the command "changeZoomFactor"; the tag on each one tells the scales apart.
void ApplicationMenuBar::addScaleItems(QMenu& menu) {
  menu.setObjectName(QStringLiteral("zoomMenu"));
  router_.attach(menu);
  for (const editor::QVZoomableScrollView::Scale& scale : editor::QVZoomableScrollView::scales()) {
    QAction* item = menu.addAction(scale.title);
    item->setObjectName(QStringLiteral("changeZoomFactor"));
    ui::setMenuTag(*item, scale.tag);
    // Only a scale of exactly 1.0 gets Ctrl+0, so the shortcut follows the 100% entry wherever it
    // stands in the list.
    if (scale.factor == 1.0) item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    item->setEnabled(false);
  }
}

// Call this once: ownership leaves with the first call, and a second would find nothing to
// release. The plain pointer keeps menuBar() working after the handover.
QMenuBar* ApplicationMenuBar::takeMenuBar() {
  QMenuBar* bar = menuBar_.release();
  menuBarView_ = bar;
  return bar;
}

void ApplicationMenuBar::fillRecentFiles(QMenu& menu) const {
  // Also deletes the old items, which the menu owns, and their connections with them.
  menu.clear();
  std::vector<std::filesystem::path> files;
  if (recentFiles_.documents != nullptr) files = recentFiles_.documents->recentDocuments();
  for (const std::filesystem::path& file : files) {
    QAction* item = menu.addAction(QString::fromStdString(file.filename().string()));
    item->setToolTip(QString::fromStdString(file.string()));
    // The callback and the path are captured by copy, so the item does not depend on the local
    // list, which is gone when the user clicks.
    QObject::connect(item, &QAction::triggered, item, [open = recentFiles_.open, file] {
      if (open) open(file);
    });
  }
  if (!files.empty()) menu.addSeparator();
  // Added even when there are no recent files; it is then the only item, and disabled.
  QAction* clear = menu.addAction(QMenu::tr("Clear Menu"));
  clear->setEnabled(!files.empty());
  QObject::connect(clear, &QAction::triggered, clear, [documents = recentFiles_.documents] {
    if (documents != nullptr) documents->clearRecentDocuments();
  });
}

void ApplicationMenuBar::fillWindowList(QMenu& menu, QAction* listStart) {
  // A copy of the list, so removing actions from the menu does not shift the indexes of the loop.
  // With My Library, the separator and two windows, the separator is at 1 and the loop removes 2
  // and 3. `listStart` must be in this menu: if it were not found, the loop would begin at 0 and
  // remove everything.
  const QList<QAction*> items = menu.actions();
  for (qsizetype i = items.indexOf(listStart) + 1; i < items.size(); ++i) {
    menu.removeAction(items[i]);
    // removeAction only detaches the action; deletion waits for the event loop, so an action whose
    // signal is still being handled is not destroyed under it.
    items[i]->deleteLater();
  }
  int listed = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Dialogs, tool windows and popups have other window types and are left out. A minimized
    // window still counts as visible and stays listed.
    if (!window->isVisible() || window->windowType() != Qt::Window || window->windowTitle().isEmpty()) continue;
    QString title = window->windowTitle();
    // Qt keeps its placeholder for the modified mark in the raw title, so "Report[*]" is listed as
    // "Report".
    title.remove(QStringLiteral("[*]"));
    QAction* item = menu.addAction(title);
    item->setCheckable(true);
    item->setChecked(window == QApplication::activeWindow());
    // Becomes null when the window is destroyed, so choosing an item whose window has gone does
    // nothing.
    QPointer<QWidget> target(window);
    QObject::connect(item, &QAction::triggered, item, [target] {
      if (target == nullptr) return;
      // A minimized window has to be restored first; raising it alone would not bring it back on
      // screen.
      if (target->isMinimized()) target->showNormal();
      target->raise();
      target->activateWindow();
    });
    ++listed;
  }
  // The separator is hidden, not removed, when no window is listed: the next rebuild needs it to
  // find the start of the list.
  listStart->setVisible(listed > 0);
}

QMenu& ApplicationMenuBar::addMenu(const char* title) {
  QMenu* menu = menuBar_->addMenu(QMenu::tr(title));
  // The menu is attached while still empty; callers add the items afterwards.
  router_.attach(*menu);
  return *menu;
}

}  // namespace qv::app
