// AppMenuActions answers the application's own menu commands at the end of the responder chain:
// new documents, the library window's pages, preferences, About, batch cleaning, help, update
// checks and the maker's web pages. Each command is a thin dispatch to the window or service that
// does the work.
//
// What callers may rely on:
//  - A command whose collaborator is not given (an empty function) is not taken, so its menu item
//    shows disabled; "rateApp" and "sendFeedback" are taken and do nothing.
//  - "newDocument" makes a rich-text document when "AppNewDocTextFormatType" is 1, else a plain
//    one; "newPlainTextDocument" always a plain one. A failed new document prints its error on
//    standard output and shows no alert.
//  - "showUserManual" prints "Show User Manual selected" and opens nothing.
//  - "showSupportFolderInFinder" shows the application-support folder in the file viewer; without
//    one, nothing happens.
//
// Main thread only.
#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/DocNavigator.h"
#include "app/WebLink.h"
#include "ui_platform/ActionRouter.h"

namespace qv::app {

class AppUpdateChecks;

class AppMenuActions : public ui::ActionResponder {
 public:
  struct Environment {
    // Opens a new untitled document of the type ("public.rtf", "public.plain-text"); answers the
    // error's description on failure.
    std::function<std::optional<QString>(const QString& type)> makeNewDocumentWithType = {};
    std::function<void()> showImport = {};
    std::function<void()> showExport = {};
    std::function<void()> showMyLibrary = {};
    std::function<void()> showPreferencesWindow = {};
    std::function<void()> showAboutPanel = {};
    std::function<void()> showBatchCleanerPanel = {};
    std::function<void(NavDestination)> openHelp = {};
    std::function<void()> showNotes = {};
    AppUpdateChecks* updates = nullptr;
    std::function<void(const QUrl&)> openUrl = {};
    std::function<void()> beep = {};
    std::function<std::optional<std::filesystem::path>()> supportFolder = {};
    std::function<void(const std::filesystem::path&)> revealInFileViewer = {};
    std::function<void(const QString& line)> console = {};
    std::function<void()> quit = {};
  };

  explicit AppMenuActions(Environment environment);

  bool validateCommand(const QString& command, State& state) override;
  void performCommand(const QString& command) override;

 private:
  void makeNewDocumentWithType(const QString& type);
  void openLink(WebLink link);
  void showSupportFolderInFinder();

  Environment environment_;
  QHash<QString, std::function<void()>> commands_;
};

}  // namespace qv::app
