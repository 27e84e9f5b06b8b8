// DeveloperNewsChecker reads a news feed (a property-list dictionary) and schedules the next read.
// Nothing in the application starts it: checkForNews does nothing, and no item is ever shown.
//
// Feed keys: "GDevNewsNextCheckInterval" (a count and a unit, "2H"; units M, H, D, W) and
// "GDevNewsItemList". The next check time is stored under "NewsNextCheckTime" as whole seconds
// since 2001-01-01 UTC. Every write happens on the thread the checker lives on (the main thread).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>

#include "app/URLDownloader.h"

#include "platform/Value.h"

namespace qv::app {

// What the running program is, as the requirements of a news item compare it.
struct NewsSubject {
  QString systemVersion;  // "%02d.%02d.%02d"
  QString appVersion;     // convertStringToVersion of the short version, as "%4x"
  QString buildNumber;    // "901"
  QString buildType = QStringLiteral("Direct");

  static NewsSubject running();
};

class DeveloperNewsChecker : public QObject {
  Q_OBJECT
 public:
  // `now` is seconds since 2001-01-01 UTC.
  static int64_t nextCheckTimeUsingInterval(const QString& interval, int64_t now);
  // major × 256 + minor × 16 + patch, minor and patch capped at 9; "9.1.2b3" → 2322, "9" → 0.
  static int64_t convertStringToVersion(const QString& version);
  // One criterion such as ">=901" or "<10.15": an operator of "<", ">", "=" or two of them, then a
  // value. Values that both read as whole numbers compare as numbers; others as text.
  static bool numberStringMatchesCriteria(const QString& number, const QString& criteria);
  // Every comma-separated criterion holds.
  static bool numberStringMatchesCriteriaList(const QString& number, const QString& list);
  // Whether an item's "requirements" all hold for `subject`; true without requirements.
  static bool areRequirementsMet(const Value& item, const NewsSubject& subject);

  // The downloader is made now, aimed at the feed, with this checker as its delegate.
  explicit DeveloperNewsChecker(QObject* parent = nullptr);

  URLDownloader& dataDownloader() { return dataDownloader_; }
  void checkForNews() {}
  // A feed that reads as a dictionary is processed on the checker's thread; anything else is
  // dropped.
  void didSucceedWithData(const QByteArray& data);
  // Looks at a visible item's requirements, and shows nothing: answers false.
  bool processNewsItem(const Value& item, const NewsSubject& subject);
  // Stores the next check time from the feed ("2H" when it names none).
  void processNewsInfoDictionary(const qv::Value& feed);
  // The feed could not be read: logs it and checks again in two hours. Safe from any thread: the
  // store is written on the checker's thread.
  void didFailWithError(const QString& error, const QString& url);

 private:
  URLDownloader dataDownloader_;
};

}  // namespace qv::app
