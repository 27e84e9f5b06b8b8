/*
 * Decides which update feed is asked, when checks run and when the user counts as overdue. Calls
 * on the facade go to its back-end, if it has one; the back-end starts the framework's check, and
 * the framework calls back as its delegate for the feed address and for permission. Those answers
 * draw on the channel and beta flags kept in the back-end, so setup has to run before the first
 * check.
 */
#include "app/AppUpdater.h"

#include <QCoreApplication>

#include "helpers/QVDevelopSettings.h"
#include "helpers/QVPreferences.h"
#include "platform/NotificationCenter.h"
#include "ui_platform/QtString.h"
#include "ui_platform/SharedObject.h"

namespace qv::app {
namespace {

// 43200 seconds are 12 hours.
constexpr std::chrono::seconds kCheckInterval{43200};
// Compared with `>`, so day 59 is still in time and day 60 is the first overdue one.
constexpr qint64 kOverdueAfterDays = 59;
constexpr char16_t kShowBetaReleases[] = u"ShowBetaReleases";
constexpr char16_t kFeedBaseAddress[] = u"UpdaterFeedBaseAddress";

QString tr(const char* text) { return QCoreApplication::translate("AppUpdater", text); }

}  // namespace

QString feedCode(AppUpdaterChannel channel, bool beta) {
  switch (channel) {
    case AppUpdaterChannel::quorvane8:
      return beta ? QStringLiteral("QV8-BETA") : QStringLiteral("QV8");
    case AppUpdaterChannel::quorvane9:
      return beta ? QStringLiteral("QV9-BETA") : QStringLiteral("QV9");
    case AppUpdaterChannel::quorvaneAgent:
      return beta ? QStringLiteral("QVAGENT-BETA") : QStringLiteral("QVAGENT");
    case AppUpdaterChannel::quorvane9dev:
      return QStringLiteral("QV9-DEV");
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return {};
}

// Searches through feedCode itself, so both directions share one table. The match is exact: "QV9"
// gives quorvane9, while "QV9-BETA" and "qv9" give nothing.
std::optional<AppUpdaterChannel> channelFromRawValue(const QString& rawValue) {
  for (auto channel : {AppUpdaterChannel::quorvane8, AppUpdaterChannel::quorvane9, AppUpdaterChannel::quorvaneAgent,
                       AppUpdaterChannel::quorvane9dev})
    if (feedCode(channel, false) == rawValue) return channel;
  return std::nullopt;
}

AppUpdaterChannel launchChannel() {
  return QVDevelopSettings::showDeveloperBuilds() ? AppUpdaterChannel::quorvane9dev : AppUpdaterChannel::quorvane9;
}

DirectAppUpdater::DirectAppUpdater(Environment environment) : environment_(std::move(environment)) {}

// The framework is held by shared pointer and may outlive this object; without the reset it would
// keep a dangling delegate.
DirectAppUpdater::~DirectAppUpdater() { environment_.framework->setDelegate(nullptr); }

void DirectAppUpdater::setup(AppUpdaterChannel channel, bool forceBetas) {
  // The channel and the delegate are set before any check starts below, because a check needs them
  // to find its feed.
  channel_ = channel;
  useBetaFeed_ = false;
  UpdateFramework& framework = *environment_.framework;
  framework.setUpdateCheckInterval(kCheckInterval);
  framework.setDelegate(this);
  // Forced betas start a background check at once and leave the automatic-check setting untouched.
  if (forceBetas) {
    forceBetas_ = true;
    framework.checkForUpdatesInBackground();
    return;
  }
  if (framework.automaticallyChecksForUpdates()) {
    if (QVPreferences::boolForKey(kShowBetaReleases)) framework.checkForUpdatesInBackground();
    framework.setAutomaticallyChecksForUpdates(true);
  } else {
    framework.setAutomaticallyChecksForUpdates(false);
  }
}

void DirectAppUpdater::checkForUpdates() {
  environment_.framework->checkForUpdates();
  // Cleared after the call, so a beta request covers a single check. The framework has to ask for
  // the feed address during the call to see the flag.
  useBetaFeed_ = false;
}

void DirectAppUpdater::checkForBetaUpdates() {
  useBetaFeed_ = true;
  checkForUpdates();
}

std::optional<QUrl> DirectAppUpdater::feedBaseAddress() {
  const auto text = QVPreferences::stringForKey(kFeedBaseAddress);
  if (!text) return std::nullopt;
  // Strict mode refuses a malformed address instead of repairing it.
  const QUrl base(ui::toQString(*text), QUrl::StrictMode);
  // Plain http would let anyone on the way tell us about a version of their own.
  if (!base.isValid() || base.scheme() != QLatin1String("https") || base.host().isEmpty()) return std::nullopt;
  return base;
}

std::optional<QUrl> DirectAppUpdater::feedURL() {
  std::optional<QUrl> base = feedBaseAddress();
  if (!base) return std::nullopt;
  const bool beta = forceBetas_ || useBetaFeed_ || QVPreferences::boolForKey(kShowBetaReleases);
  // Trailing slashes go first, so a base path of "/qv/" gives "/qv/appcast/updates.php" without a
  // double slash.
  QString path = base->path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  base->setPath(path + QStringLiteral("/appcast/updates.php"));
  // Replaces any query the base address carried. Any one of the three beta sources is enough:
  // quorvane9 then asks for "feed=QV9-BETA".
  base->setQuery(QStringLiteral("feed=") + feedCode(channel_, beta));
  return base;
}

bool DirectAppUpdater::mayCheckForUpdates() { return !environment_.isAgentMode(); }

std::optional<qint64> DirectAppUpdater::daysSinceLastCheck() const {
  const std::optional<QDateTime> last = environment_.framework->lastUpdateCheckDate();
  if (!last) return std::nullopt;
  // Both moments are turned into local dates before counting, so a check at 23:50 is one day old
  // at 00:10.
  const QDate today = environment_.now().toLocalTime().date();
  const QDate lastDay = last->toLocalTime().date();
  // An unusable date counts as today, which keeps the user from being called overdue.
  if (!today.isValid() || !lastDay.isValid()) return 0;
  return lastDay.daysTo(today);
}

bool DirectAppUpdater::overdueForUpdateCheck() {
  const std::optional<qint64> days = daysSinceLastCheck();
  if (!days) {
    environment_.framework->checkForUpdatesInBackground();
    return false;
  }
  return *days > kOverdueAfterDays;
}

QString DirectAppUpdater::overdueForCheckMessage() {
  const std::optional<qint64> days = daysSinceLastCheck();
  if (!days) return tr("You have not checked for updates:");
  return tr("It has been %1 days since you last checked for any updates:").arg(*days);
}

AppUpdater::AppUpdater(std::unique_ptr<AppUpdaterProtocol> backEnd) : backEnd_(std::move(backEnd)) {}

AppUpdater& AppUpdater::shared() { return ui::SharedObject<AppUpdater>::current("update checker"); }

void AppUpdater::setup(AppUpdaterChannel channel, bool forceBetas) {
  if (backEnd_) backEnd_->setup(channel, forceBetas);
}

void AppUpdater::checkForUpdates() {
  if (backEnd_) backEnd_->checkForUpdates();
  // Posted even without a back-end, once the request has been passed on.
  platform::NotificationCenter::defaultCenter().post(String(checkedForUpdates));
}

void AppUpdater::checkForBetaUpdates() {
  if (backEnd_) backEnd_->checkForBetaUpdates();
  platform::NotificationCenter::defaultCenter().post(String(checkedForUpdates));
}

// Without a back-end nothing is ever overdue, and the message is empty.
bool AppUpdater::overdueForUpdateCheck() { return backEnd_ && backEnd_->overdueForUpdateCheck(); }

QString AppUpdater::overdueForCheckMessage() { return backEnd_ ? backEnd_->overdueForCheckMessage() : QString(); }

}  // namespace qv::app
