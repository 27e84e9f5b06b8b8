// The Develop menu: inserted once before the Window menu while its preference is on, and its
// commands.
#include "app/QVDevelopMenuHandler.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/ActionRouter.h"
#include "ui_platform/MenuUtilities.h"

namespace qv::app {
namespace {

// Puts the Develop menu into bare menu bars and runs its commands without an application around
// them. Updating reads the preference and inserts or removes the menu, placing it by the tag on
// the Window menu. Commands leave by two routes: through the service functions handed to the
// handler, or through an ActionRouter that asks a responder whether it takes them. The last test
// covers the menu and widget helpers.
QStringList titles(const QMenuBar& bar) {
  QStringList result;
  for (const QAction* action : bar.actions()) result << action->text();
  return result;
}

TEST(QVDevelopMenuHandler, StandsOnceBeforeTheWindowMenuWhileItsPreferenceIsOn) {
  QMenuBar bar;
  bar.addMenu("File");
  QMenu* window = bar.addMenu("Window");
  // The tag, not the title, marks where the Develop menu goes, so it must be set before the first
  // update.
  ui::setMenuTag(*window->menuAction(), mainMenuTagBeforeDevelop);
  bar.addMenu("Help");
  QVDevelopMenuHandler handler(bar, {});

  QVPreferences::setBool(true, QVPrefKey::AppShowDevelopMenu);
  handler.updateDevelopMenu();
  // A repeated update with the preference still on must not add a second menu.
  handler.updateDevelopMenu();
  EXPECT_EQ(titles(bar), (QStringList{"File", "Develop", "Window", "Help"}));
  EXPECT_EQ(ui::indexOfItemWithTag(bar, mainMenuTagDevelop), 1);

  QVPreferences::setBool(false, QVPrefKey::AppShowDevelopMenu);
  handler.updateDevelopMenu();
  EXPECT_EQ(titles(bar), (QStringList{"File", "Window", "Help"}));
  handler.removeDevelopMenu();  // nothing to remove
  EXPECT_EQ(titles(bar), (QStringList{"File", "Window", "Help"}));
}

TEST(QVDevelopMenuHandler, NeedsTheWindowMenuToStandBefore) {
  QMenuBar bar;
  bar.addMenu("File");
  QVDevelopMenuHandler handler(bar, {});
  // The bar has no item with the anchor tag, so there is no place to insert at and the bar stays
  // as it was.
  handler.insertDevelopMenu();
  EXPECT_EQ(titles(bar), QStringList{"File"});
}

TEST(QVDevelopMenuHandler, CommandsReachTheirServicesAndSettings) {
  QMenuBar bar;
  QStringList lines;
  std::optional<String> startGroup;
  // The services left out of this initializer stay empty, which the developMakeDockless() call
  // below relies on to check that a command without its service does nothing.
  QVDevelopMenuHandler handler(bar, {.pickCleaner =
                                         [&](const std::optional<String>& start) {
                                           startGroup = start;
                                           return String(u"#CANCEL");
                                         },
                                     .console = [&](const String& line) { lines << QString::fromStdU16String(line); }});
  handler.showPickCleanerDialog();
  EXPECT_EQ(startGroup, String(u"Standard"));
  EXPECT_EQ(lines, QStringList{"result = #CANCEL"});

  QVPreferences::setString(u"9.1", QVPrefKey::AppDiagnosticsLastVersion);
  handler.resetAskForDiagnostics();
  EXPECT_EQ(QVPreferences::stringForKey(QVPrefKey::AppDiagnosticsLastVersion), String(u"0000"));
  handler.developMakeDockless();  // no service given: nothing happens
  EXPECT_GE(handler.developMenu().actions().size(), 7);
}

// The dump reaches whoever takes "dumpToConsole" through the router, and is greyed without one.
TEST(QVDevelopMenuHandler, DumpsTheCleanerThroughTheMenuRouter) {
  struct Taker : ui::ActionResponder {
    bool takes = true;
    int dumps = 0;
    bool validateCommand(const QString& command, State&) override { return takes && command == "dumpToConsole"; }
    void performCommand(const QString&) override { ++dumps; }
  } editor;
  QMenuBar bar;
  QVDevelopMenuHandler handler(bar, {});
  ui::ActionRouter router(&editor);
  router.attach(handler.developMenu());
  // The action's object name is its command name; the responder compares against the same string.
  QAction* dump = handler.developMenu().findChild<QAction*>(QStringLiteral("dumpToConsole"));
  ASSERT_NE(dump, nullptr);
  EXPECT_EQ(dump->text(), "Dump Cleaner to Log");
  router.validate(*dump);
  // Triggering a disabled action does nothing, so the dump count below would mislead if this were
  // not settled first.
  ASSERT_TRUE(dump->isEnabled());
  dump->trigger();
  EXPECT_EQ(editor.dumps, 1);
  editor.takes = false;
  // The action does not follow the responder by itself; its enabled state changes when it is
  // validated again.
  router.validate(*dump);
  EXPECT_FALSE(dump->isEnabled());
}

TEST(MenuUtilities, RemovesOneItemAndSwitchesOnlyDirectChildren) {
  QMenuBar bar;
  QAction* a = bar.addMenu("A")->menuAction();
  QAction* b = bar.addMenu("B")->menuAction();
  bar.addMenu("C");
  ui::removeItemFromMainMenu(bar, *b);
  EXPECT_EQ(titles(bar), (QStringList{"A", "C"}));
  QAction stranger("X");
  // An action that was never in the bar is ignored, and the remaining menus stay in place.
  ui::removeItemFromMainMenu(bar, stranger);
  EXPECT_EQ(titles(bar), (QStringList{"A", "C"}));
  EXPECT_FALSE(ui::menuTag(*a));

  QWidget view;
  auto* child = new QWidget(&view);
  auto* grandchild = new QWidget(child);
  // Qt remembers an explicit disable, so enabling the parent again does not lift it. The
  // grandchild would come back enabled only if the helper went below direct children.
  grandchild->setEnabled(false);
  ui::KQSetSubviewsEnabled(view, false);
  EXPECT_FALSE(child->isEnabled());
  ui::KQSetSubviewsEnabled(view, true);
  EXPECT_TRUE(child->isEnabled());
  EXPECT_FALSE(grandchild->isEnabled());
  EXPECT_TRUE(view.isEnabled());
}

}  // namespace
}  // namespace qv::app
