// AppPreferencesController is the application's preferences window: the General, Text Editing,
// Updates, Agent and Advanced panes in that order, falling back to "general". The application
// makes one and keeps it for its lifetime.
#pragma once

#include <filesystem>
#include <functional>

#include "app/AppUpdateChecks.h"
#include "app/Appearance.h"
#include "app/QVPreferencesController.h"
#include "client/QVClientData.h"

namespace qv::app {

class AppPreferencesController : public QVPreferencesController {
  Q_OBJECT

 public:
  // What the panes act on. REQUIRES: clientData and updates outlive the window.
  struct Services {
    const QVClientData* clientData = nullptr;
    AppUpdateChecks* updates = nullptr;
    // The Updates pane, owned by the window from now on; none leaves the pane out.
    QVPrefsViewController* updatesPane = nullptr;
    std::function<void()> applyAppDisplayTheme = applyAppAppearance;
    std::function<void()> checkForSpecialDates;
    std::function<void()> updateDevelopMenu;
    std::function<void()> learnMoreAboutAgent;
    std::filesystem::path installPrefix;
  };

  explicit AppPreferencesController(const Services& services, QWidget* parent = nullptr);

 private:
  static std::vector<QVPrefsViewController*> makePanes(const Services& services);
};

}  // namespace qv::app
