// The application's menus: every command present, disabled until something takes it, and the
// Clean menu filled from the library when it opens.
#include "app/ApplicationMenuBar.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <vector>

#include "library/GroupItem.h"

namespace qv::app {
namespace {

struct LibraryCommands final : ui::ActionResponder {
  bool validateCommand(const QString& command, State&) override { return command == "showMyLibrary"; }
  void performCommand(const QString& command) override { performed << command; }
  QStringList performed;
};

QMenu* menuTitled(QMenuBar& bar, const QString& title) {
  for (QAction* action : bar.actions()) {
    if (action->text().remove(u'&') == title) return action->menu();
  }
  return nullptr;
}

TEST(ApplicationMenuBar, ShowsEveryCommandAndEnablesOnlyThoseSomethingTakes) {
  LibraryCommands application;
  ui::ActionRouter router(&application);
  ApplicationMenuBar menus(router, [] { return nullptr; },
                           [] { return std::vector<GroupItem>{makeTokenItem(u"#UPPERCASE", u"Upper", u"")}; });
  QStringList titles;
  for (QAction* action : menus.menuBar().actions()) titles << action->text().remove(u'&');  // mnemonics aside
  EXPECT_EQ(titles, (QStringList{"Quorvane", "File", "Edit", "Format", "View", "Clean", "Window", "Help"}));

  QMenu* window = menuTitled(menus.menuBar(), "Window");
  QMenu* file = menuTitled(menus.menuBar(), "File");
  ASSERT_TRUE(window && file);
  emit window->aboutToShow();
  emit file->aboutToShow();
  QAction* library = window->findChild<QAction*>("showMyLibrary");
  QAction* import = file->findChild<QAction*>("importCleaners");
  ASSERT_TRUE(library && import);
  EXPECT_TRUE(library->isEnabled());
  EXPECT_FALSE(import->isEnabled());  // the import page does not exist yet
  library->trigger();
  EXPECT_EQ(application.performed, QStringList{"showMyLibrary"});

  emit menus.cleanMenu().aboutToShow();
  ASSERT_EQ(menus.cleanMenu().actions().size(), 3);
  EXPECT_EQ(menus.cleanMenu().actions().back()->text(), "Upper");
}

}  // namespace
}  // namespace qv::app
