// FirstLaunch keeps the launch bookkeeping that depends on the installation's history: the date of
// the very first launch, a library backup and preference migration whenever a different version
// runs for the first time, and the offer to import the library of an earlier generation found in
// the application's folder.
//
// Main thread only.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/BundleVersion.h"

namespace qv::ui {
class AlertPresenter;
}

namespace qv::app {

class FirstLaunch {
 public:
  struct Environment {
    BundleVersion version;
    std::function<void()> backupLibrary;
    std::function<void()> updateOlderPreferences;
    // The application's folder; nothing when there is none.
    std::function<std::optional<std::filesystem::path>()> applicationSupportFolder;
    std::shared_ptr<ui::AlertPresenter> alerts;
    // The window the offer is a sheet of (the clipboard workspace's); nullptr for a modal alert.
    std::function<QWidget*()> sheetWindow;
    // Opens the library window's import page with these folders.
    std::function<void(const std::vector<std::filesystem::path>&)> importFiles;
  };
  // The earlier libraries looked for, newest first: folder name and display name.
  struct EarlierLibrary {
    const char* folderName;
    const char* displayName;
  };
  static const std::vector<EarlierLibrary>& earlierLibraries();

  // REQUIRES: the object lives until an offer it made is answered (the application keeps one).
  explicit FirstLaunch(Environment environment);

  // Records the first launch date ("StatsLaunchFirstDate", seconds since 2001-01-01 UTC) when none
  // is stored; when "AppLastVersionRun" differs from this build (a first launch, an upgrade or a
  // downgrade), migrates older preferences and backs up the library; then stores this build.
  // The backup (seconds of compression for a large library) is queued on the event loop, so the
  // windows the launch shows come first.
  void run();

  // When "AppShowImportAlertAtLaunch" is on, offers the import of the newest earlier library found,
  // at most once per launch: every workspace window asks, and one question is enough.
  void showImportAlertIfNeeded();
  void offerPreviousDatabaseImport();

 private:
  Environment environment_;
  bool offeredThisLaunch_ = false;
};

}  // namespace qv::app
