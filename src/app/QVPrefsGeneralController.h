// QVPrefsGeneralController is the General pane: the appearance, the window and document
// settings, the quick-menu group, and the update check.
//
// What callers may rely on:
//  - groupNames is the client's list of built-in groups followed by its list of user groups, both
//    read anew on each call (a user group named like a built-in one appears twice).
//  - customCleanerNames is the display name of "#MYSCRUB" followed by the names of the "##Custom"
//    group's items in order, so it is never empty.
//  - checkForUpdates starts a beta check when Alt is held at that moment (the modifier query is
//    injectable), a normal check otherwise. The Beta button starts a beta check directly, for
//    desktops whose window manager takes Alt-clicks.
//  - updateArrays fills the group list again, keeping the stored choice.
//
// Main thread only.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <functional>

#include "app/AppUpdateChecks.h"
#include "app/QVPrefsViewController.h"
#include "client/QVClientData.h"

namespace qv::app {

class QVPrefsGeneralController : public QVPrefsViewController {
  Q_OBJECT

 public:
  using ModifierQuery = std::function<Qt::KeyboardModifiers()>;

  // REQUIRES: `clientData` and `updates` outlive the pane. `applyAppDisplayTheme` applies the
  // "AppAppearance" setting to the application.
  QVPrefsGeneralController(const QVClientData& clientData, AppUpdateChecks& updates,
                           std::function<void()> applyAppDisplayTheme, ModifierQuery modifiers = {},
                           QWidget* parent = nullptr);

  QString keyName() const override { return QStringLiteral("general"); }
  QString itemLabel() const override { return QStringLiteral("General"); }
  std::optional<QString> imageName11() const override { return QStringLiteral("gearshape"); }

  QStringList groupNames() const;
  QStringList customCleanerNames() const;
  int clipwsOption() const { return clipwsOption_; }
  void updateArrays() override;

 public slots:
  void checkForUpdates();
  void changeAppDisplayTheme();

 protected:
  void viewDidLoad() override;
  QStyle::StandardPixmap fallbackIcon() const override { return QStyle::SP_ComputerIcon; }

 private:
  const QVClientData& clientData_;
  AppUpdateChecks& updates_;
  std::function<void()> applyAppDisplayTheme_;
  ModifierQuery modifiers_;
  int clipwsOption_ = 0;
  QComboBox* quickMenuGroup_ = nullptr;
};

}  // namespace qv::app
