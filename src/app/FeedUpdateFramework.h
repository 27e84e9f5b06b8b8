// FeedUpdateFramework looks for new versions in an update feed and tells the user; it never
// downloads or installs anything. A newer version is shown with a link to its release page.
//
// The feed is RSS: each <item> carries a <link> (the release page) and a version element (any
// namespace, local name "version") holding a build number such as "902"; the largest build wins.
// Only https feeds and https release pages are used.
//
// Its settings are the preferences "UpdaterAutomaticChecks" (bool) and "UpdaterLastCheckDate"
// (seconds since 1970). With no feed address a check records its date and, when the user asked
// for it, says that no update service is configured. Main thread only.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/UpdateFramework.h"

namespace qv::ui {
class AlertPresenter;
}

namespace qv::app {

struct FeedRelease {
  QString build;  // "902"
  QUrl link;
};

// The release with the largest build in an RSS feed; nothing when the feed names none.
std::optional<FeedRelease> newestRelease(const QByteArray& feed);
// Whether build `candidate` is newer than `current`; numbers compare as numbers, part by part
// ("10" is newer than "9").
bool isNewerBuild(const QString& candidate, const QString& current);

class FeedUpdateFramework : public QObject, public UpdateFramework {
  Q_OBJECT
 public:
  struct Environment {
    QString currentBuild;
    std::shared_ptr<ui::AlertPresenter> alerts;
    std::function<void(const QUrl&)> openInBrowser;
  };
  explicit FeedUpdateFramework(Environment environment, QObject* parent = nullptr);
  ~FeedUpdateFramework() override;

  // A framework for the application: this build, message boxes, the desktop's browser.
  static std::shared_ptr<FeedUpdateFramework> makeForApplication();

  void setUpdateCheckInterval(std::chrono::seconds interval) override;
  void setDelegate(UpdateFrameworkDelegate* delegate) override;
  void checkForUpdates() override;
  void checkForUpdatesInBackground() override;
  bool automaticallyChecksForUpdates() const override;
  void setAutomaticallyChecksForUpdates(bool on) override;
  std::optional<QDateTime> lastUpdateCheckDate() const override;

 signals:
  // A check has ended, with or without an answer.
  void checkFinished();

 private:
  void check(bool userInitiated);
  void tellOutcome(const std::optional<FeedRelease>& release, const QString& error, bool userInitiated);

  Environment environment_;
  UpdateFrameworkDelegate* delegate_ = nullptr;
  QTimer timer_;
  QNetworkAccessManager network_;
};

}  // namespace qv::app
