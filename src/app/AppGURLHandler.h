// AppGURLHandler carries out the URLs of the application's own schemes, "quorvane9" and
// "x-quorvane9", which reach the app as launch arguments (a second launch forwards its arguments
// to the running instance).
//
// What callers may rely on:
//  - handleURL decodes the percent escapes of the whole text first, then reads it as a URL; the
//    scheme and the host are compared without regard to case, path, query and fragment are ignored.
//  - Everything that is not a URL of one of the two schemes with a known command as its host
//    (a malformed escape, an invalid URL, another scheme, no host) is ignored without a message.
//  - "checkupdates" and "checkbetaupdates" reach the targets at once; a "prefs-" command reaches
//    showPanelWithNamed with the lower-case host after `paneDelay` (1.0 s by default), so that a
//    freshly started application finishes starting first. Every arrival schedules its own opening.
//  - The other commands only bring the application up, which the launch has already done.
//
// Main thread only; the delayed opening runs on the Qt event loop.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "app/AppUpdateChecks.h"

namespace qv::app {

// The values of the URL's host that the application knows, in their table order.
enum class AppURLCommand {
  none,
  checkupdates,
  checkbetaupdates,
  editcleaners,
  editgroups,
  clipworkspace,
  launch,
  prefsGeneral,
  prefsShortcuts,
  prefsQvmenu,
  prefsAppearance,
  prefsServices,
  prefsUpdates,
};

// The host text of a command ("prefs-general" for prefsGeneral, "none" for none).
QString rawValue(AppURLCommand command);

// The command of `text`, or nothing when the text is no URL of the application's schemes.
// A URL of those schemes whose host is absent or unknown gives AppURLCommand::none.
std::optional<AppURLCommand> parseAppURL(const QString& text);

// What the URL commands act on: the update checker and the preferences window.
class AppURLTargets : public AppUpdateChecks {
 public:
  virtual void showPanelWithNamed(const QString& name) = 0;
};

class AppGURLHandler : public QObject {
  Q_OBJECT

 public:
  // REQUIRES: `targets` outlives the handler.
  explicit AppGURLHandler(AppURLTargets& targets, std::chrono::milliseconds paneDelay = std::chrono::seconds(1),
                          QObject* parent = nullptr);

 public slots:
  // Carries out one URL (see the contract above).
  void handleURL(const QString& text);
  // Hands `name` to the preferences window.
  void openPrefPane(const QString& name);

 private:
  AppURLTargets& targets_;
  std::chrono::milliseconds paneDelay_;
};

}  // namespace qv::app
