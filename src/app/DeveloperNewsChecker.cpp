/*
 * Turns what the downloader reports, feed bytes or an error, into one stored number: the time of
 * the next check. Both paths end in nextCheckTimeUsingInterval and a preferences write made on the
 * checker's own thread, whatever thread the download answered on. The static functions keep no
 * state: they turn interval and version texts into numbers and test a NewsSubject against the
 * criteria in an item's requirements.
 */
#include "app/DeveloperNewsChecker.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSysInfo>
#include <QVersionNumber>

#include "app/BundleVersion.h"
#include "helpers/QVPreferences.h"
#include "platform/Log.h"
#include "ui_platform/QtString.h"

namespace qv::app {
namespace {

// Two days in seconds, used when an interval text has no usable count and unit.
constexpr int64_t kDefaultInterval = 172800;
constexpr char16_t kNextCheckTime[] = u"NewsNextCheckTime";
// Seconds from 1970-01-01 to 2001-01-01 UTC; subtracting them moves a Unix time to the epoch of
// the stored value.
constexpr double kReferenceDateOffset = 978307200.0;
constexpr char kFeedAddress[] = "https://quorvane.app/news/developer-news.plist";

int64_t secondsSinceReferenceDate() {
  return int64_t(double(QDateTime::currentSecsSinceEpoch()) - kReferenceDateOffset);
}

// The leading digits as a number, as a C string-to-integer read would take them.
int64_t leadingInteger(const QString& text) {
  // Text after the digits is ignored, so "2b3" gives 2; text that does not start with a number
  // gives 0. The pattern is static, so it is built once.
  static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
  const auto match = leading.match(text);
  return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// A missing key and a value that is not a string both give an empty result; callers that must tell
// them apart call find first.
QString stringAt(const Value& dictionary, StringView key) {
  const Value* value = dictionary.find(key);
  return value && value->string() ? ui::toQString(*value->string()) : QString();
}

}  // namespace

NewsSubject NewsSubject::running() {
  const QVersionNumber system = QVersionNumber::fromString(QSysInfo::kernelVersion());
  const BundleVersion version = BundleVersion::application();
  // Zero padding lets a plain text comparison order system versions by number, provided a
  // criterion is padded too: "05.09.00" sorts before "05.10.00". The application version is the
  // packed number in hexadecimal, padded with spaces to four places: 9.1.2 packs to 2322, which is
  // 912 in hexadecimal and becomes " 912".
  return {QString::asprintf("%02d.%02d.%02d", system.majorVersion(), system.minorVersion(), system.microVersion()),
          QString::asprintf("%4llx", static_cast<unsigned long long>(
                                         DeveloperNewsChecker::convertStringToVersion(version.shortVersion))),
          version.build};
}

// "2H" adds 2 × 3600 = 7200 seconds, and "30m" adds 1800 because the unit's case is ignored. A
// text under two characters, an unknown unit, or a count of zero or less keeps the two-day
// default.
int64_t DeveloperNewsChecker::nextCheckTimeUsingInterval(const QString& interval, int64_t now) {
  int64_t seconds = kDefaultInterval;
  if (interval.size() >= 2) {
    const QChar unit = interval.back().toUpper();
    const int64_t unitSeconds = unit == u'M' ? 60 : unit == u'H' ? 3600 : unit == u'D' ? 86400 : unit == u'W' ? 604800 : 0;
    const int64_t count = leadingInteger(interval);
    if (unitSeconds > 0 && count > 0) seconds = count * unitSeconds;
  }
  return now + seconds;
}

// "9.1.2b3" splits into 9, 1 and "2b3"; cutting the last at the letter leaves 2, so the result is
// 2304 + 16 + 2 = 2322. A third part with two or more such letters counts as patch 0. One part, or
// more than three, gives 0.
int64_t DeveloperNewsChecker::convertStringToVersion(const QString& version) {
  const QStringList parts = version.split(QLatin1Char('.'));
  int64_t major = 0, minor = 0, patch = 0;
  if (parts.size() == 3) {
    major = leadingInteger(parts[0]);
    minor = leadingInteger(parts[1]);
    const QStringList pieces = parts[2].split(QRegularExpression(QStringLiteral("[abd]")));
    if (pieces.size() <= 2) patch = leadingInteger(pieces[0]);
  } else if (parts.size() == 2) {
    major = leadingInteger(parts[0]);
    minor = leadingInteger(parts[1]);
  } else {
    return 0;
  }
  // The cap keeps minor and patch within one hexadecimal digit each, so a large patch cannot carry
  // into the minor; 9.1.12 therefore equals 9.1.9.
  return major * 256 + std::min<int64_t>(minor, 9) * 16 + std::min<int64_t>(patch, 9);
}

// Spaces are dropped first, so ">= 901" reads like ">=901". An empty criterion fails, and so does
// one without an operator, because its first character matches none of the three signs.
bool DeveloperNewsChecker::numberStringMatchesCriteria(const QString& number, const QString& criteria) {
  QString text = criteria;
  text.remove(QLatin1Char(' '));
  if (text.isEmpty()) return false;
  QString op = text.left(2);
  // Two characters are taken as the operator only when they pair "=" with "<" or ">". For "<10.15"
  // the first two are "<1", so the operator shrinks to "<" and the value is "10.15".
  if (!op.contains(u'=') || !(op.contains(u'<') || op.contains(u'>'))) op = text.left(1);
  const QString value = text.mid(op.size());
  // Build numbers must compare as numbers: as text, "10" would come before "9".
  bool numberIsInteger = false, valueIsInteger = false;
  const qlonglong n = number.toLongLong(&numberIsInteger), v = value.toLongLong(&valueIsInteger);
  const int order = numberIsInteger && valueIsInteger ? (n < v ? -1 : n > v ? 1 : 0) : number.compare(value);
  return (order < 0 && op.contains(u'<')) || (order == 0 && op.contains(u'=')) || (order > 0 && op.contains(u'>'));
}

// An empty list or a stray comma yields an empty criterion, which fails the whole list.
bool DeveloperNewsChecker::numberStringMatchesCriteriaList(const QString& number, const QString& list) {
  for (const QString& criteria : list.split(QLatin1Char(',')))
    if (!numberStringMatchesCriteria(number, criteria)) return false;
  return true;
}

// Requirements are joined by "and", and an absent key is not tested. A key that is present but
// holds no string reads as an empty criterion and fails. Only "osxVers" may hold a comma-separated
// list.
bool DeveloperNewsChecker::areRequirementsMet(const Value& item, const NewsSubject& subject) {
  const Value* requirements = item.find(u"requirements");
  if (!requirements || !requirements->isDictionary()) return true;
  platform::Log::out(("current OS X version = [" + subject.systemVersion + "]").toStdString());
  platform::Log::out(("current App version = [" + subject.appVersion + "]").toStdString());
  platform::Log::out(("current buildType = [" + subject.buildType + "]").toStdString());
  platform::Log::out(("current buildNum = " + subject.buildNumber).toStdString());
  if (requirements->find(u"osxVers") &&
      !numberStringMatchesCriteriaList(subject.systemVersion, stringAt(*requirements, u"osxVers")))
    return false;
  if (requirements->find(u"appVers") &&
      !numberStringMatchesCriteria(subject.appVersion, stringAt(*requirements, u"appVers")))
    return false;
  if (requirements->find(u"buildNum") &&
      !numberStringMatchesCriteria(subject.buildNumber, stringAt(*requirements, u"buildNum")))
    return false;
  if (requirements->find(u"buildType")) {
    const QString type = stringAt(*requirements, u"buildType");
    if (type != QLatin1String("all") && type != subject.buildType) return false;
  }
  return true;
}

DeveloperNewsChecker::DeveloperNewsChecker(QObject* parent)
    : QObject(parent),
      dataDownloader_(QUrl(QString::fromLatin1(kFeedAddress)),
                      {.onData = [this](const QByteArray& data) { didSucceedWithData(data); },
                       .onError = [this](const QString& error, const QString& url) { didFailWithError(error, url); }}) {}

// Parsing happens on the calling thread; the result is moved into a call queued to the checker's
// event loop. Passing `this` as context makes Qt drop the call if the checker is destroyed first.
// Data that does not parse leaves the stored time as it was.
void DeveloperNewsChecker::didSucceedWithData(const QByteArray& data) {
  std::optional<Value> feed = URLDownloader::dictionaryWithData(data);
  if (!feed) return;
  QMetaObject::invokeMethod(this, [this, feed = std::move(*feed)] { processNewsInfoDictionary(feed); }, Qt::QueuedConnection);
}

bool DeveloperNewsChecker::processNewsItem(const Value& item, const NewsSubject& subject) {
  const Value* visible = item.find(u"isVisible");
  if (visible && visible->boolOr(false)) areRequirementsMet(item, subject);
  return false;
}

void DeveloperNewsChecker::processNewsInfoDictionary(const qv::Value& feed) {
  QString interval = stringAt(feed, u"GDevNewsNextCheckInterval");
  // Only an absent key means two hours. A key whose value is unusable goes on as it is and gets
  // the two-day default instead.
  if (!feed.find(u"GDevNewsNextCheckInterval")) interval = QStringLiteral("2H");
  QVPreferences::setInteger(nextCheckTimeUsingInterval(interval, secondsSinceReferenceDate()), kNextCheckTime);
}

void DeveloperNewsChecker::didFailWithError(const QString& error, const QString& url) {
  platform::Log::out(("download failed! Error - " + error + " " + url).toStdString());
  // The store is not written from a network thread; the write waits for the checker's own thread.
  QMetaObject::invokeMethod(this, [] {
    QVPreferences::setInteger(nextCheckTimeUsingInterval(QStringLiteral("2H"), secondsSinceReferenceDate()),
                              kNextCheckTime);
  });
}

}  // namespace qv::app
