/*
 * Builds a menu of developer commands once, then puts it into a menu bar or takes it out according
 * to a stored preference. Places in the bar are found by tag, so the order and titles of the other
 * menus do not matter. The commands either call a function of the environment, which may be unset,
 * or reset a stored setting.
 */
#include "app/QVDevelopMenuHandler.h"

#include "helpers/QVDevelopSettings.h"
#include "ui_platform/MenuUtilities.h"

namespace qv::app {

// The menu has no parent; `developMenu_` alone owns it. Deleting it also deletes its menu action,
// and that takes the entry out of the bar.
QVDevelopMenuHandler::QVDevelopMenuHandler(QMenuBar& mainMenu, Environment environment, QObject* parent)
    : QObject(parent), mainMenu_(mainMenu), environment_(std::move(environment)),
      developMenu_(std::make_unique<QMenu>(tr("Develop"))) {
  developMenu_->addAction(tr("Pick Cleaner…"), this, &QVDevelopMenuHandler::showPickCleanerDialog);
  developMenu_->addAction(tr("Special Day Icons…"), this, &QVDevelopMenuHandler::viewSpecialDayIcons);
  // Routed to the front cleaner editor, as the menus' other commands are to their responders.
  QAction* dump = developMenu_->addAction(tr("Dump Cleaner to Log"));
  // The object name carries the command, since this action is connected to no slot here.
  dump->setObjectName(QStringLiteral("dumpToConsole"));
  dump->setEnabled(false);
  developMenu_->addSeparator();
  developMenu_->addAction(tr("Regular Expression Debugger"), this, &QVDevelopMenuHandler::showRegex101Debugger);
  developMenu_->addAction(tr("Regular Expression Tutorial"), this, &QVDevelopMenuHandler::showRegexOneTutorial);
  developMenu_->addSeparator();
  developMenu_->addAction(tr("Run as Agent"), this, &QVDevelopMenuHandler::developMakeDockless);
  developMenu_->addAction(tr("Ask for Diagnostics Again"), this, &QVDevelopMenuHandler::resetAskForDiagnostics);
  developMenu_->addAction(tr("Reset Toolbars"), this, &QVDevelopMenuHandler::resetToolbar);
  // The bar holds the menu's action, not the menu, so the tag must sit on the action for insert
  // and remove to find it.
  ui::setMenuTag(*developMenu_->menuAction(), mainMenuTagDevelop);
}

// Nothing here watches the preference: call this after changing it. Repeated calls are harmless,
// as both branches leave a bar alone that is already as wanted.
void QVDevelopMenuHandler::updateDevelopMenu() {
  if (QVDevelopSettings::showDevelopMenu())
    insertDevelopMenu();
  else
    removeDevelopMenu();
}

void QVDevelopMenuHandler::insertDevelopMenu() {
  const std::optional<int> before = ui::indexOfItemWithTag(mainMenu_, mainMenuTagBeforeDevelop);
  if (ui::indexOfItemWithTag(mainMenu_, mainMenuTagDevelop) || !before) return;
  // In a bar with the tags 1 and 7, `before` is 1 and the result is 1, 8, 7.
  mainMenu_.insertAction(mainMenu_.actions().at(*before), developMenu_->menuAction());
}

void QVDevelopMenuHandler::removeDevelopMenu() {
  if (const std::optional<int> index = ui::indexOfItemWithTag(mainMenu_, mainMenuTagDevelop))
    ui::removeItemFromMainMenu(mainMenu_, *mainMenu_.actions().at(*index));
}

void QVDevelopMenuHandler::developMakeDockless() {
  // Calling an empty std::function throws, so each optional command is tested first and does
  // nothing when unset.
  if (environment_.makeDockless) environment_.makeDockless();
}

void QVDevelopMenuHandler::resetAskForDiagnostics() { QVDevelopSettings::resetAskForDiagnostics(); }

void QVDevelopMenuHandler::showRegex101Debugger() {
  if (environment_.showRegexDebugger) environment_.showRegexDebugger();
}

void QVDevelopMenuHandler::showRegexOneTutorial() {
  if (environment_.showRegexTutorial) environment_.showRegexTutorial();
}

void QVDevelopMenuHandler::showPickCleanerDialog() {
  if (!environment_.pickCleaner) return;
  const String token = environment_.pickCleaner(String(u"Standard"));
  // The answer is written as it comes, so a cancelled pick gives "result = #CANCEL". Without a
  // console the pick still runs and its answer is dropped.
  if (environment_.console) environment_.console(u"result = " + token);
}

void QVDevelopMenuHandler::viewSpecialDayIcons() {
  if (environment_.showSpecialDayIcons) environment_.showSpecialDayIcons();
}

void QVDevelopMenuHandler::resetToolbar() { QVDevelopSettings::resetToolbar(); }

}  // namespace qv::app
