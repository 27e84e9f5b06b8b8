// UpdateFramework is what the update back-end (DirectAppUpdater) asks of a program that looks for
// new versions: a check the user asked for, a background check, the automatic-check switch and
// the date of the last check. It asks its delegate for the feed address and whether a check may
// run before every check.
#pragma once

#include <QDateTime>
#include <QUrl>
#include <chrono>
#include <optional>

namespace qv::app {

class UpdateFrameworkDelegate {
 public:
  virtual ~UpdateFrameworkDelegate() = default;
  // The feed to read; nothing when no update service is configured.
  virtual std::optional<QUrl> feedURL() = 0;
  // False refuses every check, automatic or asked for.
  virtual bool mayCheckForUpdates() = 0;
};

class UpdateFramework {
 public:
  virtual ~UpdateFramework() = default;
  virtual void setUpdateCheckInterval(std::chrono::seconds interval) = 0;
  // REQUIRES: `delegate` outlives the framework or is replaced first.
  virtual void setDelegate(UpdateFrameworkDelegate* delegate) = 0;
  // A check the user asked for: its outcome is shown to the user.
  virtual void checkForUpdates() = 0;
  // A quiet check: only a newer version is told.
  virtual void checkForUpdatesInBackground() = 0;
  virtual bool automaticallyChecksForUpdates() const = 0;
  virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
  // Nothing before the first check.
  virtual std::optional<QDateTime> lastUpdateCheckDate() const = 0;
};

}  // namespace qv::app
