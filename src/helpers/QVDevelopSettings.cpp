/*
 * Reads the developer switches from the preferences, each with false as its fallback, and removes
 * stored values for the reset commands. The class keeps no state of its own.
 */
#include "helpers/QVDevelopSettings.h"

#include "helpers/QVPreferences.h"
#include "helpers/QVPrefs.h"

namespace qv {

bool QVDevelopSettings::showBetaActions() { return QVPrefs::boolForKey(QVPrefKey::DevelopShowBetaActions, false); }

bool QVDevelopSettings::showDeveloperBuilds() { return QVPrefs::boolForKey(DevelopShowDeveloperBuilds, false); }

bool QVDevelopSettings::showDevelopMenu() { return QVPrefs::boolForKey(QVPrefKey::AppShowDevelopMenu, false); }

void QVDevelopSettings::resetAskForDiagnostics() { QVPrefs::remove(QVPrefKey::AppDiagnosticsLastVersion); }

void QVDevelopSettings::resetToolbar() {
  QVPreferences::removeObjectForKey(AppToolbarStyle);
  QVPreferences::removeObjectForKey(AppToolbarDisplayMode);
  QVPreferences::removeObjectForKey(AppToolbarSizeMode);
  // These keys end in the toolbars' identifiers, so renaming a toolbar means changing the text
  // here too.
  QVPrefs::defaults()->remove(u"NSToolbar Configuration text.editor.toolbar");
  QVPrefs::defaults()->remove(u"NSToolbar Configuration my.library.toolbar");
}

}  // namespace qv
