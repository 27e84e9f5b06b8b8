/*
 * Assembles the preference panes from the given services and hands the finished list to the base
 * window class, which is constructed from it.
 */
#include "app/AppPreferencesController.h"

#include "app/QVPrefsAdvancedController.h"
#include "app/QVPrefsEditorController.h"
#include "app/QVPrefsGeneralController.h"
#include "app/QVPrefsQuorvaneMenuController.h"

namespace qv::app {

AppPreferencesController::AppPreferencesController(const Services& services, QWidget* parent)
    : QVPreferencesController(makePanes(services), parent) {
  setGeneralPrefsIdentifier(QStringLiteral("general"));
}

// Static because it runs before the base class exists, so it can use only `services`. `clientData`
// and `updates` are dereferenced here and must not be null.
std::vector<QVPrefsViewController*> AppPreferencesController::makePanes(const Services& services) {
  std::vector<QVPrefsViewController*> panes;
  panes.push_back(new QVPrefsGeneralController(*services.clientData, *services.updates, services.applyAppDisplayTheme));
  panes.push_back(new QVPrefsEditorController());
  // The order of the pushes is the order of the panes.
  if (services.updatesPane != nullptr) panes.push_back(services.updatesPane);
  panes.push_back(new QVPrefsQuorvaneMenuController(services.installPrefix, services.learnMoreAboutAgent));
  panes.push_back(new QVPrefsAdvancedController(services.checkForSpecialDates, services.updateDevelopMenu));
  return panes;
}

}  // namespace qv::app
