// QVDevelopSettings: the keys of the developer group beside those of QVPrefKey, what the
// application reads of them, and the settings halves of the Develop menu's commands (the menu
// itself belongs to the application shell).
//
// Everything works on the standard user defaults of the moment, with the registered defaults in
// place ("DevelopDisableAppMove" and "DevelopShowBetaActions" NO, QVPreferences). Main thread only.
#pragma once

#include "helpers/QVPrefKey.h"

namespace qv {

class QVDevelopSettings {
 public:
  // On: the updater takes its developer channel. Not registered.
  static constexpr QVPrefKey DevelopShowDeveloperBuilds{u"DevelopShowDeveloperBuilds"};
  // Removed by the clean-up and by resetToolbar.
  static constexpr QVPrefKey AppToolbarStyle{u"AppToolbarStyle"};
  static constexpr QVPrefKey AppToolbarDisplayMode{u"AppToolbarDisplayMode"};
  static constexpr QVPrefKey AppToolbarSizeMode{u"AppToolbarSizeMode"};
  // Removed by the clean-up.
  static constexpr QVPrefKey DevelopNewMyLibraryDesign{u"DevelopNewMyLibraryDesign"};
  static constexpr QVPrefKey DevelopCustomIconTester{u"DevelopCustomIconTester"};

  // Whether the built-in cleaner table adds its beta rows; read when the table is built.
  static bool showBetaActions();
  static bool showDeveloperBuilds();
  // Whether the Develop menu belongs in the main menu ("AppShowDevelopMenu", NO when unset).
  static bool showDevelopMenu();

  // Forgets the last version asked about diagnostics, so its registered "0000" reads again.
  static void resetAskForDiagnostics();
  // Removes the three toolbar keys, then the saved configurations of the text editor's and the
  // library's toolbars ("NSToolbar Configuration " and the toolbar's identifier).
  static void resetToolbar();
};

}  // namespace qv
