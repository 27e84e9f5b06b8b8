/*
 * Does the work that depends on what ran here before. run() compares the stored build with the
 * present one and stores the new build last; the import offer is separate and is made through an
 * alert whose answer arrives in a callback. Both parts keep their memory in the preferences, while
 * a member flag limits the offer within one launch.
 */
#include "app/FirstLaunch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <system_error>

#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "platform/Log.h"
#include "ui_platform/AlertPresenter.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

// Seconds from 1970-01-01 to 2001-01-01, both UTC.
constexpr double kReferenceDateOffset = 978307200.0;

QString tr(const char* text) { return QCoreApplication::translate("FirstLaunch", text); }

}  // namespace

const std::vector<FirstLaunch::EarlierLibrary>& FirstLaunch::earlierLibraries() {
  static const std::vector<EarlierLibrary> libraries{
      {"quorvane8.quorvane8data", "Quorvane 8"},
      {"quorvane7.quorvanedata", "Quorvane 7"},
      {"quorvane6.qvDatabase", "Quorvane 6"},
  };
  return libraries;
}

FirstLaunch::FirstLaunch(Environment environment) : environment_(std::move(environment)) {}

void FirstLaunch::run() {
  // Zero stands for "never recorded". The offset turns Unix time into the stored form: 978307300
  // becomes 100.
  if (QVPreferences::doubleForKey(QVPrefKey::StatsLaunchFirstDate) == 0)
    QVPreferences::setDouble(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - kReferenceDateOffset,
                             QVPrefKey::StatsLaunchFirstDate);
  const QString lastVersion =
      ui::toQString(QVPreferences::stringForKey(QVPrefKey::AppLastVersionRun).value_or(String()));
  if (lastVersion != environment_.version.build) {
    // A zero timer fires only once control is back in the event loop, so the preference migration
    // on the next line runs before the backup.
    QTimer::singleShot(0, QCoreApplication::instance(), environment_.backupLibrary);
    environment_.updateOlderPreferences();
  }
  // Stored after the migration, so a launch that ends during it will migrate again next time.
  QVPreferences::setString(ui::fromQString(environment_.version.build), QVPrefKey::AppLastVersionRun);
}

void FirstLaunch::showImportAlertIfNeeded() {
  if (offeredThisLaunch_ || !QVPreferences::boolForKey(QVPrefKey::AppShowImportAlertAtLaunch)) return;
  offerPreviousDatabaseImport();
}

// Checks neither the preference nor the flag, so a direct call asks again.
void FirstLaunch::offerPreviousDatabaseImport() {
  const std::optional<std::filesystem::path> folder = environment_.applicationSupportFolder();
  if (!folder) {
    platform::Log::out("Error -- could not get application support folder URL");
    return;
  }
  for (const EarlierLibrary& library : earlierLibraries()) {
    const std::filesystem::path candidate = *folder / library.folderName;
    std::error_code error;
    // The error_code overload does not throw; a folder that cannot be examined counts as absent.
    if (!std::filesystem::exists(candidate, error)) continue;

    // Set before the alert appears, so another window asking while it is open does not bring up a
    // second one.
    offeredThisLaunch_ = true;
    ui::Alert alert;
    // The lookup uses the assembled text, such as "Import: Quorvane 8 Database Found", so a
    // translation needs one entry for each library.
    alert.messageText = tr(("Import: " + std::string(library.displayName) + " Database Found").c_str());
    alert.informativeText = tr("Would you like to review the cleaners and groups to import from this database?");
    alert.buttons = {tr("Review"), tr("Skip")};
    alert.style = ui::Alert::Style::Informational;
    alert.showsSuppressionButton = true;
    environment_.alerts->present(alert, environment_.sheetWindow(), [this, candidate](const ui::AlertAnswer& answer) {
      // The suppression is stored whichever button was pressed.
      if (answer.suppressed) QVPreferences::setBool(false, QVPrefKey::AppShowImportAlertAtLaunch);
      if (answer.button == ui::AlertAnswer::FirstButtonReturn)
        environment_.importFiles({candidate});
      else if (answer.button == ui::AlertAnswer::FirstButtonReturn + 1)
        platform::Log::out("Skip import of previous database");
    });
    return;
  }
}

}  // namespace qv::app
