/*
 * Looks for a newer build by downloading an RSS feed, and tells the user the outcome through
 * alerts. The user and the repeating timer both enter check(), which asks the delegate, records
 * the time, starts the download and leaves the rest to the reply's handler. The handler parses the
 * body with newestRelease() and passes the result to tellOutcome(), which stays silent for a
 * background check unless it found a newer build. No check gets anywhere until a delegate is set.
 * Whether checks run by themselves is kept in the preferences, and the timer is made to follow it.
 */
#include "app/FeedUpdateFramework.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>

#include "app/BundleVersion.h"
#include "helpers/QVPreferences.h"
#include "ui_platform/AlertPresenter.h"

namespace qv::app {
namespace {

constexpr char16_t kAutomaticChecks[] = u"UpdaterAutomaticChecks";
constexpr char16_t kLastCheckDate[] = u"UpdaterLastCheckDate";
constexpr int kTimeoutMilliseconds = 60000;

ui::Alert informational(const QString& message, const QString& information, QStringList buttons = {}) {
  ui::Alert alert;
  alert.messageText = message;
  alert.informativeText = information;
  alert.buttons = std::move(buttons);
  alert.style = ui::Alert::Style::Informational;
  return alert;
}

bool isHttps(const QUrl& url) { return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(); }

}  // namespace

// Works from the leftmost part to the right, and the first difference decides. "9.10" against
// "9.9" ties on 9, then 10 > 9 makes it newer.
bool isNewerBuild(const QString& candidate, const QString& current) {
  const QStringList a = candidate.split(QLatin1Char('.'));
  const QStringList b = current.split(QLatin1Char('.'));
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    // A missing part counts as 0, so "902" and "902.0" are equal and neither is newer than the
    // other.
    const QString left = i < a.size() ? a[i] : QStringLiteral("0");
    const QString right = i < b.size() ? b[i] : QStringLiteral("0");
    bool leftIsNumber = false, rightIsNumber = false;
    const qulonglong l = left.toULongLong(&leftIsNumber), r = right.toULongLong(&rightIsNumber);
    // One part that is not an unsigned number makes the pair compare as text: "10b" sorts before
    // "9" because '1' comes before '9'.
    const int order = leftIsNumber && rightIsNumber ? (l < r ? -1 : l > r ? 1 : 0) : left.compare(right);
    if (order != 0) return order > 0;
  }
  return false;
}

std::optional<FeedRelease> newestRelease(const QByteArray& feed) {
  std::optional<FeedRelease> newest;
  QXmlStreamReader xml(feed);
  FeedRelease item;
  // Links and versions outside an <item>, such as the channel's own <link>, must not be taken for
  // a release.
  bool inItem = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("item")) {
        inItem = true;
        item = {};
      } else if (inItem && xml.name() == QLatin1String("link")) {
        // readElementText() also consumes the closing tag, and it raises a parse error when the
        // element holds child elements.
        item.link = QUrl(xml.readElementText().trimmed());
      } else if (inItem && xml.name() == QLatin1String("version")) {
        item.build = xml.readElementText().trimmed();
      }
    } else if (xml.isEndElement() && xml.name() == QLatin1String("item")) {
      inItem = false;
      // Items without a build are skipped. The comparison is strict, so among equal builds the
      // first one in the feed stays.
      if (!item.build.isEmpty() && (!newest || isNewerBuild(item.build, newest->build))) newest = item;
    }
  }
  // A parse error discards the items already read, so a truncated feed yields no release.
  if (xml.hasError()) return std::nullopt;
  return newest;
}

FeedUpdateFramework::FeedUpdateFramework(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {
  network_.setTransferTimeout(kTimeoutMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &FeedUpdateFramework::checkForUpdatesInBackground);
  // Writing the stored value back looks redundant, but the setter also starts or stops the timer
  // to match it.
  setAutomaticallyChecksForUpdates(automaticallyChecksForUpdates());
}

FeedUpdateFramework::~FeedUpdateFramework() = default;

std::shared_ptr<FeedUpdateFramework> FeedUpdateFramework::makeForApplication() {
  // The object gets no QObject parent, because a parent would be a second owner beside the shared
  // pointer.
  return std::make_shared<FeedUpdateFramework>(Environment{
      .currentBuild = BundleVersion::application().build,
      .alerts = std::make_shared<ui::MessageBoxAlertPresenter>(),
      .openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); },
  });
}

void FeedUpdateFramework::setUpdateCheckInterval(std::chrono::seconds interval) {
  timer_.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(interval));
}

// The pointer is not owned: the delegate must outlive its use here, or be replaced by nullptr
// first.
void FeedUpdateFramework::setDelegate(UpdateFrameworkDelegate* delegate) { delegate_ = delegate; }

void FeedUpdateFramework::checkForUpdates() { check(true); }

void FeedUpdateFramework::checkForUpdatesInBackground() { check(false); }

bool FeedUpdateFramework::automaticallyChecksForUpdates() const { return QVPreferences::boolForKey(kAutomaticChecks); }

void FeedUpdateFramework::setAutomaticallyChecksForUpdates(bool on) {
  QVPreferences::setBool(on, kAutomaticChecks);
  if (on)
    timer_.start();
  else
    timer_.stop();
}

std::optional<QDateTime> FeedUpdateFramework::lastUpdateCheckDate() const {
  const Value stored = QVPreferences::objectForKey(kLastCheckDate);
  // Presence is tested on the stored object, since the integer read below cannot by itself say
  // that no date was recorded.
  if (stored.isNone()) return std::nullopt;
  return QDateTime::fromSecsSinceEpoch(QVPreferences::integerForKey(kLastCheckDate));
}

void FeedUpdateFramework::check(bool userInitiated) {
  // A refused check leaves no trace: no date, no alert and no checkFinished().
  if (delegate_ == nullptr || !delegate_->mayCheckForUpdates()) return;
  // The date is that of the attempt. It is stored before the download, so a check that fails
  // counts too.
  QVPreferences::setInteger(QDateTime::currentSecsSinceEpoch(), kLastCheckDate);
  const std::optional<QUrl> feed = delegate_->feedURL();
  if (!feed) {
    if (userInitiated)
      environment_.alerts->present(informational(tr("No update service is configured."),
                                                 tr("This copy of Quorvane has no address to look for new versions. "
                                                    "Your distribution's package manager keeps it up to date.")),
                                   nullptr, [](const ui::AlertAnswer&) {});
    emit checkFinished();
    return;
  }
  QNetworkRequest request(*feed);
  // Redirects are followed, but not from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network_.get(request);
  // The handler runs long after check() has returned, so it carries along whether a user is
  // waiting for the answer.
  connect(reply, &QNetworkReply::finished, this, [this, reply, userInitiated] {
    // The reply is still emitting its signal here, so its deletion has to wait for the event loop.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A success status other than 200, such as 204, brings no feed. A reply without an HTTP status
    // reads as 0 and fails here as well.
    if (reply->error() != QNetworkReply::NoError || status != 200) {
      tellOutcome(std::nullopt, reply->errorString(), userInitiated);
      return;
    }
    tellOutcome(newestRelease(reply->readAll()), QString(), userInitiated);
  });
}

void FeedUpdateFramework::tellOutcome(const std::optional<FeedRelease>& release, const QString& error,
                                      bool userInitiated) {
  // `release` has to be tested first, because the other two conditions read through it.
  const bool newer = release && isNewerBuild(release->build, environment_.currentBuild) && isHttps(release->link);
  if (newer) {
    // The answer may come after `release` is gone, so the handler gets its own copy of the link.
    const QUrl link = release->link;
    environment_.alerts->present(
        informational(tr("A new version of Quorvane is available."),
                      tr("Build %1 is available; you have build %2. Its release page tells how to get it.")
                          .arg(release->build, environment_.currentBuild),
                      {tr("Open Release Page"), tr("Later")}),
        nullptr, [this, link](const ui::AlertAnswer& answer) {
          if (answer.button == ui::AlertAnswer::FirstButtonReturn) environment_.openInBrowser(link);
        });
  } else if (userInitiated) {
    environment_.alerts->present(
        error.isEmpty() ? informational(tr("You're up to date!"),
                                        tr("Build %1 is the newest version available.").arg(environment_.currentBuild))
                        : informational(tr("Could not check for updates."), error),
        nullptr, [](const ui::AlertAnswer&) {});
  }
  // Reached for silent outcomes too, so listeners also learn that a background check is over.
  emit checkFinished();
}

}  // namespace qv::app
