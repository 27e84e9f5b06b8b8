// QVDevelopMenuHandler keeps the Develop menu: an extra menu of developer commands that stands in
// the main menu just before the item tagged 7 (the Window menu) while "AppShowDevelopMenu" is on.
//
// What callers may rely on:
//  - updateDevelopMenu inserts or removes the menu after the preference; repeated inserts leave one
//    item tagged 8, and a main menu without a tag-7 item gets none.
//  - Each command of the menu is a public slot, so tests and other menus can send it; but for
//    "Dump Cleaner to Log", the command "dumpToConsole" that a menu router (ActionRouter.h)
//    attached to the menu sends to whoever takes it (the cleaner editor).
//
// REQUIRES: the menu bar outlives the handler. Main thread only.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "platform/String.h"

namespace qv::app {

inline constexpr int mainMenuTagBeforeDevelop = 7;
inline constexpr int mainMenuTagDevelop = 8;

class QVDevelopMenuHandler : public QObject {
  Q_OBJECT

 public:
  struct Environment {
    std::function<void()> makeDockless = {};
    std::function<String(const std::optional<String>& startGroup)> pickCleaner = {};
    std::function<void()> showRegexDebugger = {};
    std::function<void()> showRegexTutorial = {};
    std::function<void()> showSpecialDayIcons = {};
    std::function<void(const String& line)> console = {};
  };

  // The menu leaves the menu bar when the handler goes.
  QVDevelopMenuHandler(QMenuBar& mainMenu, Environment environment, QObject* parent = nullptr);

  QMenu& developMenu() { return *developMenu_; }

  void updateDevelopMenu();
  void insertDevelopMenu();
  void removeDevelopMenu();

 public slots:
  void developMakeDockless();
  void resetAskForDiagnostics();
  void showRegex101Debugger();
  void showRegexOneTutorial();
  // Runs the pick palette from "Standard" and writes "result = <token>" to the console.
  void showPickCleanerDialog();
  void viewSpecialDayIcons();
  void resetToolbar();

 private:
  QMenuBar& mainMenu_;
  Environment environment_;
  std::unique_ptr<QMenu> developMenu_;
};

}  // namespace qv::app
