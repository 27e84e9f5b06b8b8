// The application's menus: every command present, disabled until something takes it, and the
// Clean menu filled from the library when it opens.
#include "app/ApplicationMenuBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>

#include <map>
#include <vector>

#include "cleaner_editor/ActionListController.h"
#include "cleaner_editor/CleanerEditorController.h"
#include "editor/textview/QVCoreTextView.h"
#include "editor/window/QVTextContentStatusView.h"
#include "editor/window/QVTextContentViewController.h"
#include "editor/textview/QVTextView.h"
#include "editor/textview/QVZoomableScrollView.h"
#include "engine/QV9Identifier.h"
#include "library/GroupItem.h"
#include "library/MyLibrary.h"
#include "library_window/EditorContainerWindowController.h"
#include "library_window/LibraryPages.h"
#include "library_window/MyCleanerEditorCoordinator.h"
#include "library_window/MyLibraryEditorCoordinator.h"
#include "support/DesktopActionRows.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeLibraryPages.h"
#include "support/Screenshot.h"
#include "support/ScopedServices.h"
#include "support/TemporaryFolder.h"

namespace qv::app {
namespace {

// Stands in for the application at the end of the router's chain. It takes showMyLibrary and no
// other command, and keeps the performed commands in order, so a test can tell both which items
// are enabled and what a trigger delivered.
struct LibraryCommands final : ui::ActionResponder {
  bool validateCommand(const QString& command, State&) override { return command == "showMyLibrary"; }
  void performCommand(const QString& command) override { performed << command; }
  QStringList performed;
};

// Finds a top-level menu by its title without the mnemonic mark, so "&File" matches "File". The
// text is a copy, so removing the mark leaves the action as it was. The answer is null when no
// title matches, which callers check before using the menu.
QMenu* menuTitled(const QMenuBar& bar, const QString& title) {
  for (QAction* action : bar.actions()) {
    if (action->text().remove(u'&') == title) return action->menu();
  }
  return nullptr;
}

TEST(ApplicationMenuBar, ShowsEveryCommandAndEnablesOnlyThoseSomethingTakes) {
  LibraryCommands application;
  ui::ActionRouter router(&application);
  // The last callback supplies the library's items for the Clean menu; here it is a single one,
  // "Upper".
  ApplicationMenuBar menus(router, [] { return nullptr; },
                           [] { return std::vector<GroupItem>{makeTokenItem(u"#UPPERCASE", u"Upper", u"")}; });
  QStringList titles;
  for (QAction* action : menus.menuBar().actions()) titles << action->text().remove(u'&');  // mnemonics aside
  EXPECT_EQ(titles, (QStringList{"Quorvane", "File", "Edit", "Format", "View", "Clean", "Window", "Help"}));

  QMenu* window = menuTitled(menus.menuBar(), "Window");
  QMenu* file = menuTitled(menus.menuBar(), "File");
  ASSERT_TRUE(window && file);
  // Emitting aboutToShow by hand runs what the menu does on opening, including the check of its
  // commands, without putting a popup on the screen.
  emit window->aboutToShow();
  emit file->aboutToShow();
  QAction* library = window->findChild<QAction*>("showMyLibrary");
  QAction* import = file->findChild<QAction*>("importCleaners");
  ASSERT_TRUE(library && import);
  EXPECT_TRUE(library->isEnabled());
  EXPECT_FALSE(import->isEnabled());  // the import page does not exist yet
  // The trigger has to travel through the router to the responder, which records the command's
  // name.
  library->trigger();
  EXPECT_EQ(application.performed, QStringList{"showMyLibrary"});

  emit menus.cleanMenu().aboutToShow();
  // One library item gives three entries: the item itself comes last, after two that the callback
  // did not supply.
  ASSERT_EQ(menus.cleanMenu().actions().size(), 3);
  EXPECT_EQ(menus.cleanMenu().actions().back()->text(), "Upper");
}

TEST(ApplicationMenuBar, TheFileMenuEndsWithQuitAndOpensTheRecentDocuments) {
  test::ScopedServices services;
  services->standardDefaults = platform::UserDefaults::inMemory();
  editor::RecentDocuments recents;
  // Documents are noted oldest first, while the menu lists the latest first, so older.txt ends up
  // at index 1.
  recents.noteNewRecentDocument("/docs/older.txt");
  recents.noteNewRecentDocument("/docs/letter.txt");
  std::vector<std::filesystem::path> opened;
  // No responder stands behind the router here, yet the recent documents still open, since they go
  // through the open callback and not through a routed command.
  ui::ActionRouter router(nullptr);
  ApplicationMenuBar menus(router, [] { return nullptr; }, [] { return std::vector<GroupItem>{}; },
                           {.documents = &recents, .open = [&](const std::filesystem::path& file) { opened.push_back(file); }});
  QMenu* file = menuTitled(menus.menuBar(), "File");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->actions().back()->objectName(), "quit");
  EXPECT_EQ(file->actions().back()->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_EQ(file->findChild<QAction*>("saveDocumentAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
  EXPECT_EQ(menuTitled(menus.menuBar(), "Quorvane")->findChild<QAction*>("quit"), nullptr);  // one Quit, one Ctrl+Q

  auto* recent = file->findChild<QMenu*>("openRecentMenu");
  ASSERT_NE(recent, nullptr);
  // The submenu is filled when it opens, so its entries are read after this signal.
  emit recent->aboutToShow();
  QStringList titles;
  for (QAction* item : recent->actions()) titles << item->text();
  // The empty title is the separator between the two documents and Clear Menu.
  EXPECT_EQ(titles, (QStringList{"letter.txt", "older.txt", "", "Clear Menu"}));
  recent->actions().at(1)->trigger();
  EXPECT_EQ(opened, std::vector<std::filesystem::path>{"/docs/older.txt"});
  // Clearing empties the recent documents themselves. The next opening therefore finds none and
  // shows one disabled entry in place of the list.
  recent->actions().back()->trigger();
  emit recent->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_FALSE(recent->actions().front()->isEnabled());
}

TEST(ApplicationMenuBar, TheWindowMenuListsTheShownWindowsAndBringsOneForward) {
  ui::ActionRouter router(nullptr);
  ApplicationMenuBar menus(router, [] { return nullptr; }, [] { return std::vector<GroupItem>{}; });
  QWidget letter;
  // "[*]" is Qt's placeholder for the modified mark in a window title. The menu has to leave it
  // out, so the entry is looked up below as "letter.txt".
  letter.setWindowTitle("letter.txt[*]");
  QWidget workspace;
  workspace.setWindowTitle("Clipboard Workspace");
  // This window is never shown, so it must not add a third entry to the list.
  QWidget hidden;
  hidden.setWindowTitle("Hidden");
  letter.show();
  workspace.show();
  // The active window decides which entry is checked, so the test waits until the activation has
  // really happened before it opens the menu.
  QApplication::setActiveWindow(&workspace);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&workspace));
  QMenu* window = menuTitled(menus.menuBar(), "Window");
  ASSERT_NE(window, nullptr);
  for (int opening = 0; opening < 2; ++opening) emit window->aboutToShow();  // listed once
  std::map<QString, QAction*> listed;
  for (QAction* item : window->actions()) {
    // The window entries are the checkable ones, which tells them apart from the menu's fixed
    // commands.
    if (item->isCheckable()) listed[item->text()] = item;
  }
  ASSERT_EQ(listed.size(), 2u);
  ASSERT_TRUE(listed.count("letter.txt") && listed.count("Clipboard Workspace"));
  EXPECT_TRUE(listed["Clipboard Workspace"]->isChecked());
  EXPECT_FALSE(listed["letter.txt"]->isChecked());
  // Activation is asynchronous, so the result is waited for instead of being read straight after
  // the trigger.
  listed["letter.txt"]->trigger();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&letter));
}

// Follows undo and redo from the menu bar through the router to the focused cleaner editor, and
// checks the result in the library's own cleaner instead of in the editor's view. The same edits
// are then repeated with the keys.
TEST(ApplicationMenuBar, EditUndoAndRedoReachTheCleanerEditorOfTheLibraryWindow) {
  test::TemporaryFolder folder;
  test::GroupsChangedRelay relay;
  auto library = std::make_shared<MyLibrary>(folder.path() / "main0090.quorvane9Lib");
  library->addNewItem(LibraryItemType::cleaner, u"Fix Quotes");
  // The uuid is the handle for the rest of the test: it opens the cleaner in the window and
  // fetches it from the library for each check.
  const String uuid = library->navItems(LibraryItemType::cleaner).at(0).uuid;
  cleaner_editor::DesktopActionRows rows;
  FakeAlertPresenter alerts;
  const auto makeEditor = [] {
    return new cleaner_editor::CleanerEditorController(nullptr, [] { return Group(u"Library", u"##Library", {}); });
  };
  library_window::EditorContainerWindowController window(
      library, {.makePage = library_window::libraryPages(makeEditor, nullptr), .sheets = {}, .alerts = &alerts});
  // With no application responder behind the router, the commands can only be taken from the focus
  // upwards in the window.
  ui::ActionRouter router(nullptr);
  ApplicationMenuBar menus(router, [] { return nullptr; }, [] { return std::vector<GroupItem>{}; });
  // The bar moves into the window so that its shortcuts act while that window is active. From here
  // on it is reached through window.menuBar().
  window.setMenuBar(menus.takeMenuBar());
  window.show(uuid);
  QApplication::setActiveWindow(&window);
  // A widget receives the keyboard focus only in an active window, so this wait has to come before
  // setFocus() below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The editor is reached from the window's coordinator by way of its current page. Each cast is
  // checked, so a different page ends the test here instead of crashing it later.
  auto* page = dynamic_cast<library_window::MyCleanerEditorCoordinator*>(window.coordinator()->currentChild());
  ASSERT_NE(page, nullptr);
  auto* editor = dynamic_cast<cleaner_editor::CleanerEditorController*>(page->mainController());
  ASSERT_NE(editor, nullptr);

  // The user works in the action list: the menu's commands start from its focus.
  editor->actionListController().outlineView().setFocus();
  editor->addActions({ActionInfo::make(QV9Identifier::textWrap)});
  // This reference serves just the next check. The later ones fetch the children again, so they
  // don't depend on the list object outliving an undo.
  const ActionAtomList& actions = library->cleaner(uuid)->coreAction()->children();
  ASSERT_EQ(actions.size(), 1u);

  QMenu* edit = menuTitled(*window.menuBar(), "Edit");
  ASSERT_NE(edit, nullptr);
  QAction* undo = edit->findChild<QAction*>("undo");
  QAction* redo = edit->findChild<QAction*>("redo");
  ASSERT_TRUE(undo && redo);
  // The enabled states and the name in the Undo title are brought up to date when the menu opens,
  // so the signal comes before they are read.
  emit edit->aboutToShow();
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_TRUE(undo->text().startsWith(QStringLiteral("Undo "))) << undo->text().toStdString();
  EXPECT_FALSE(redo->isEnabled());
  undo->trigger();
  EXPECT_TRUE(library->cleaner(uuid)->coreAction()->children().empty());

  // Opened again, because the undo has swapped the two states: nothing is left to undo and one
  // edit can be redone.
  emit edit->aboutToShow();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  redo->trigger();
  EXPECT_EQ(library->cleaner(uuid)->coreAction()->children().size(), 1u);

  // The keys act without the menu being opened, on the state the edits left.
  QWidget& list = editor->actionListController().outlineView();
  // The redone action and this one make two, so two presses of Ctrl+Z are needed to empty the
  // list. The redo after them brings back one action, not both.
  editor->addActions({ActionInfo::make(QV9Identifier::textWrap)});
  QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(library->cleaner(uuid)->coreAction()->children().empty());
  // QKeySequence::Redo stands for the platform's standard redo key, which differs between
  // desktops. Ctrl+Shift+Z is therefore tried on its own below.
  QTest::keySequence(&list, QKeySequence::Redo);
  EXPECT_EQ(library->cleaner(uuid)->coreAction()->children().size(), 1u);
  QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // the Linux desktops' Redo
  EXPECT_EQ(library->cleaner(uuid)->coreAction()->children().size(), 1u);

  // Copy, Paste and Duplicate act on the selected rows, from the keys as from the menu.
  editor->actionListController().selectAtoms({library->cleaner(uuid)->coreAction()->children().front().get()});
  QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(library->cleaner(uuid)->coreAction()->children().size(), 2u);
  QTest::keyClick(&list, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(library->cleaner(uuid)->coreAction()->children().size(), 3u);
  QAction* cut = edit->findChild<QAction*>("cut");
  ASSERT_NE(cut, nullptr);
  // Cut is triggered from the menu, so it is validated against the current selection first.
  emit edit->aboutToShow();
  EXPECT_TRUE(cut->isEnabled());
  cut->trigger();
  // One action is gone, so Cut took a single row and not all three.
  EXPECT_EQ(library->cleaner(uuid)->coreAction()->children().size(), 2u);
}

// Drives the line commands by their shortcuts alone, with a plain text view as the focused widget.
// No menu is opened before the keys are pressed.
TEST(ApplicationMenuBar, TheEditMenuMovesAndSelectsLinesFromItsKeys) {
  ui::ActionRouter router(nullptr);
  ApplicationMenuBar menus(router, [] { return nullptr; }, [] { return std::vector<GroupItem>{}; });
  QMainWindow window;
  window.setMenuBar(menus.takeMenuBar());
  auto* view = new editor::QVCoreTextView;
  window.setCentralWidget(view);
  view->setPlainText(QStringLiteral("one\ntwo\nthree"));
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view->setFocus();
  // A caret without selection at offset 1 lies inside "one"; the move acts on the whole line
  // around it.
  view->setSelectedRange({1, 0});

  QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(view->toPlainText(), QStringLiteral("two\none\nthree"));
  // The second press carries the same line on, so the caret has to travel with the line it moved.
  QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(view->toPlainText(), QStringLiteral("two\nthree\none"));
  QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(view->toPlainText(), QStringLiteral("two\none\nthree"));

  // The text is now "two\none\nthree": "two" and its break fill offsets 0 to 3, so offset 5 lies
  // in "one", which starts at 4.
  view->setSelectedRange({5, 0});
  QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(view->selectedRange(), (Range{4, 4}));  // "one" and its line break
  // Offset 9 lies in "three", which starts at 8. As the last paragraph it has no break after it,
  // so the range is 5 long and not 6.
  view->setSelectedRange({9, 1});
  QTest::keyClick(view, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(view->selectedRange(), (Range{8, 5}));

  QMenu* edit = menuTitled(*window.menuBar(), "Edit");
  ASSERT_NE(edit, nullptr);
  QStringList commands;
  for (QAction* item : edit->actions()) commands << item->objectName();
  // The keys above cover some of these commands; this makes sure that each of the four also has an
  // item in the menu.
  for (const char* command : {"selectLine", "selectParagraph", "moveLineUp", "moveLineDown"}) {
    EXPECT_TRUE(commands.contains(command)) << command;
  }
}

// The View menu beside its open Zoom submenu, as a user sees them.
void saveMenuScreenshot(QMenu& menu, QMenu& submenu, const QString& name) {
  // The menu has to be laid out before the row of its submenu can be measured, so it is popped up
  // first.
  menu.popup(QPoint(0, 0));
  const int top = menu.actionGeometry(submenu.menuAction()).top();
  submenu.popup(QPoint(menu.sizeHint().width(), top));
  const QPixmap left = menu.grab();
  const QPixmap right = submenu.grab();
  QWidget canvas;
  // The submenu hangs from its row at top, so the picture must reach down to top plus its height
  // when that is lower than the menu's own end.
  QPixmap both(left.width() + right.width(), std::max(left.height(), top + right.height()));
  both.fill(canvas.palette().color(QPalette::Window));
  QPainter painter(&both);
  painter.drawPixmap(0, 0, left);
  painter.drawPixmap(left.width(), top, right);
  // Painting has to end before the pixmap is handed to the label.
  painter.end();
  // The canvas is the label's parent and deletes it.
  auto* label = new QLabel(&canvas);
  label->setPixmap(both);
  label->resize(both.size());
  saveScreenshot(canvas, name, both.size());
  submenu.hide();
  menu.hide();
}

// Changes the zoom in three ways, by keys, Zoom submenu and status bar, and checks after each that
// the view has followed. The pop-up is checked after the first two, since it must also show
// changes it did not make.
TEST(ApplicationMenuBar, TheViewMenuAndTheStatusBarsPopUpZoomTheEditor) {
  test::ScopedServices services;
  services->standardDefaults = platform::UserDefaults::inMemory();
  QVClient client;
  ui::ActionRouter router(nullptr);
  ApplicationMenuBar menus(router, [] { return nullptr; }, [] { return std::vector<GroupItem>{}; });
  QMainWindow window;
  window.setMenuBar(menus.takeMenuBar());
  auto* content = new editor::QVTextContentViewController(client);
  window.setCentralWidget(content);
  // The text view and the status bar are used right below, so the controller's view has to be
  // loaded first.
  content->ensureViewLoaded();
  editor::QVTextView& view = *content->textView();
  view.setPlainText(QStringLiteral("Zoomed text"));
  window.resize(700, 400);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view.setFocus();
  QComboBox& popUp = content->statusView()->scalePopUpButton();
  EXPECT_EQ(popUp.currentText(), "100%");

  // The keys step through the scales.
  const std::pair<QKeyCombination, int> keys[] = {
      {Qt::CTRL | Qt::Key_Plus, 125}, {Qt::CTRL | Qt::Key_Equal, 150}, {Qt::CTRL | Qt::Key_Plus, 200},
      {Qt::CTRL | Qt::Key_Minus, 150}, {Qt::CTRL | Qt::Key_0, 100},     {Qt::CTRL | Qt::Key_Minus, 100},
  };
  // Starting at 100, the keys give 125, 150, 200, back to 150, then 100 by reset. The last
  // Ctrl+Minus stays at 100, the lowest scale. Ctrl+Equal zooms in as well, as it is the plus key
  // without Shift on many keyboards.
  for (const auto& [key, zoom] : keys) {
    QTest::keyClick(&view, key.key(), key.keyboardModifiers());
    EXPECT_EQ(view.zoomFactor(), zoom) << QKeySequence(key).toString().toStdString();
    EXPECT_EQ(popUp.currentText(), QStringLiteral("%1%").arg(zoom));
  }

  QMenu* viewMenu = menuTitled(*window.menuBar(), "View");
  ASSERT_NE(viewMenu, nullptr);
  auto* zoomMenu = viewMenu->findChild<QMenu*>("zoomMenu");
  ASSERT_NE(zoomMenu, nullptr);
  QStringList titles;
  for (QAction* item : zoomMenu->actions()) titles << item->text();
  EXPECT_EQ(titles, (QStringList{"100%", "125%", "150%", "200%", "400%"}));
  emit zoomMenu->aboutToShow();
  // An item that is disabled would ignore the trigger, so this is asserted before 400% is chosen.
  ASSERT_TRUE(zoomMenu->actions().back()->isEnabled());
  zoomMenu->actions().back()->trigger();
  EXPECT_EQ(view.zoomFactor(), 400);
  EXPECT_EQ(popUp.currentText(), "400%");
  emit viewMenu->aboutToShow();
  EXPECT_FALSE(viewMenu->findChild<QAction*>("zoomIn")->isEnabled());  // no scale above 400 %
  EXPECT_TRUE(viewMenu->findChild<QAction*>("zoomOut")->isEnabled());

  // The status bar's pop-up sets the zoom through the scroll view.
  const int twice = popUp.findText("200%");
  ASSERT_GE(twice, 0);
  popUp.setCurrentIndex(twice);
  // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
  // the test emits it.
  emit popUp.activated(twice);
  EXPECT_EQ(view.zoomFactor(), 200);
  // The text view counts in percent and the scroll view as a ratio, so 200 and 2.0 are the same
  // zoom.
  EXPECT_DOUBLE_EQ(view.zoomableScrollView().zoomFactor(), 2.0);

  // Both menus are refreshed after the last zoom change, so the picture shows the current states.
  emit viewMenu->aboutToShow();
  emit zoomMenu->aboutToShow();
  saveMenuScreenshot(*viewMenu, *zoomMenu, "ViewMenuZoom");
}

}  // namespace
}  // namespace qv::app
