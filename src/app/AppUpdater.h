// Update checks. The rest of the program calls the facade AppUpdater; its back-end DirectAppUpdater
// configures an UpdateFramework, answers its questions (the feed address, whether a check may run
// now) and measures how long ago the last check was. Checks only look and tell: nothing is
// downloaded or installed.
//
// Main thread only.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "app/AppUpdateChecks.h"
#include "app/UpdateFramework.h"

namespace qv::app {

enum class AppUpdaterChannel { quorvane8 = 0, quorvane9 = 1, quorvaneAgent = 2, quorvane9dev = 3 };

// "QV8", "QV9", "QVAGENT", "QV9-DEV"; with `beta`, followed by "-BETA" except for the dev channel.
QString feedCode(AppUpdaterChannel channel, bool beta);
// The channel of a feed code without beta suffix; nothing for any other text.
std::optional<AppUpdaterChannel> channelFromRawValue(const QString& rawValue);
// The channel the launch sets the updater up on (with forced betas): the developer builds' when
// "DevelopShowDeveloperBuilds" is on, else the application's.
AppUpdaterChannel launchChannel();

// The update checks the URL scheme and the preferences start (AppUpdateChecks), and the rest of
// the checker's protocol.
class AppUpdaterProtocol : public AppUpdateChecks {
 public:
  virtual void setup(AppUpdaterChannel channel, bool forceBetas) = 0;
  virtual bool overdueForUpdateCheck() = 0;
  virtual QString overdueForCheckMessage() = 0;
};

class DirectAppUpdater : public AppUpdaterProtocol, private UpdateFrameworkDelegate {
 public:
  struct Environment {
    std::shared_ptr<UpdateFramework> framework;
    std::function<bool()> isAgentMode = [] { return false; };
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };
  // REQUIRES: environment.framework.
  explicit DirectAppUpdater(Environment environment);
  ~DirectAppUpdater() override;
  DirectAppUpdater(const DirectAppUpdater&) = delete;  // the framework holds it as its delegate
  DirectAppUpdater& operator=(const DirectAppUpdater&) = delete;

  void setup(AppUpdaterChannel channel, bool forceBetas) override;
  void checkForUpdates() override;
  // One user check on the beta feed.
  void checkForBetaUpdates() override;
  // True when the last check was 60 or more calendar days ago; with no check so far, false, and a
  // background check is started.
  bool overdueForUpdateCheck() override;
  QString overdueForCheckMessage() override;

  // The base address of the update service ("UpdaterFeedBaseAddress"), none by default; the feed
  // is <base>/appcast/updates.php?feed=<code>. Only https addresses are used.
  static std::optional<QUrl> feedBaseAddress();

 private:
  std::optional<QUrl> feedURL() override;
  bool mayCheckForUpdates() override;
  // Calendar days from the last check to today; nothing before the first check.
  std::optional<qint64> daysSinceLastCheck() const;

  Environment environment_;
  bool useBetaFeed_ = false;
  bool forceBetas_ = false;
  AppUpdaterChannel channel_ = AppUpdaterChannel::quorvane9;
};

class AppUpdater : public AppUpdaterProtocol {
 public:
  // The notification posted on the default centre, with no object, after every check request.
  static constexpr char16_t checkedForUpdates[] = u"AppUpdater.checkedForUpdates";

  explicit AppUpdater(std::unique_ptr<AppUpdaterProtocol> backEnd);
  // The facade of the application (DesktopServices.h): the one it was given, else (made on first
  // use) a DirectAppUpdater on FeedUpdateFramework::makeForApplication() that knows no agent mode.
  static AppUpdater& shared();
  bool canSelfUpdate() const { return backEnd_ != nullptr; }

  void setup(AppUpdaterChannel channel, bool forceBetas) override;
  void checkForUpdates() override;
  void checkForBetaUpdates() override;
  bool overdueForUpdateCheck() override;
  QString overdueForCheckMessage() override;

 private:
  std::unique_ptr<AppUpdaterProtocol> backEnd_;
};

}  // namespace qv::app
