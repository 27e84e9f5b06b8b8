// Fetching the news feed: a 200 reply reaches the delegate, other statuses are dropped, a failed
// connection is an error; the feed is read as a property list and schedules the next check.
#include "app/URLDownloader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "app/DeveloperNewsChecker.h"
#include "helpers/QVPreferences.h"
#include "platform/Log.h"

namespace qv::app {
namespace {

// The interval 3D is what the checker test at the end turns into 3 * 86400 = 259200 seconds. The
// top level is a dictionary, so the dictionary reader takes this text and the array reader refuses
// it.
const QByteArray feed = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>GDevNewsNextCheckInterval</key><string>3D</string>
<key>GDevNewsItemList</key><array/></dict></plist>)";

// Answers every request with one fixed HTTP reply.
class OneReplyServer {
 public:
  explicit OneReplyServer(QByteArray status, QByteArray body) {
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);  // a CI proxy must not take localhost
    // No port is named, so the system picks a free one, and url() can only be asked after this
    // call.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this, status, body] {
      QTcpSocket* socket = server_.nextPendingConnection();
      // Status and body are captured by value because the reply is written later, from the event
      // loop. The socket is also the context object, so the connection ends with it.
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, status, body] {
        socket->readAll();
        // The length comes from the body, so "gone" is announced as 4 bytes and the client knows
        // when the reply is complete.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        // Bytes still waiting to be written are sent before the socket closes.
        socket->disconnectFromHost();
      });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/news.plist").arg(server_.serverPort())); }

 private:
  QTcpServer server_;
};

TEST(URLDownloader, HandsOnlyAnOkBodyToItsDelegate) {
  OneReplyServer ok("200 OK", feed);
  QByteArray received;
  int errors = 0;
  // The callbacks write to locals by reference. Those are declared before the downloader and so
  // outlive it.
  URLDownloader downloader(ok.url(), {.onData = [&](const QByteArray& data) { received = data; },
                                      .onError = [&](const QString&, const QString&) { ++errors; }});
  downloader.start();
  // Server and client share this thread, so the wait has to run the event loop for either to make
  // progress.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
  EXPECT_EQ(received, feed);
  EXPECT_TRUE(URLDownloader::dictionaryWithData(received));
  EXPECT_FALSE(URLDownloader::arrayWithData(received));

  OneReplyServer missing("404 Not Found", "gone");
  bool answered = false;
  URLDownloader lost(missing.url(), {.onData = [&](const QByteArray&) { answered = true; },
                                     .onError = [&](const QString&, const QString&) { answered = true; }});
  lost.start();
  // Silence is the expected result, so a passing run waits the full 300 ms. Either callback would
  // end the wait early and fail the test.
  EXPECT_FALSE(QTest::qWaitFor([&] { return answered; }, 300));
  EXPECT_EQ(errors, 0);
}

TEST(URLDownloader, ReportsAFailedConnectionWithItsAddress) {
  QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
  QTcpServer closed;
  closed.listen(QHostAddress::LocalHost);
  const QUrl url(QStringLiteral("http://127.0.0.1:%1/news.plist").arg(closed.serverPort()));
  // Listening first and then closing gives a port that nothing listens on any more, so the
  // connection is refused.
  closed.close();
  QString failedUrl;
  URLDownloader downloader(url, {.onData = {}, .onError = [&](const QString&, const QString& u) { failedUrl = u; }});
  downloader.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !failedUrl.isEmpty(); }, 5000));
  EXPECT_EQ(failedUrl, url.toString());
}

TEST(URLDownloader, ReadsOnlyPropertyLists) {
  platform::Log::Capture log;
  EXPECT_FALSE(URLDownloader::propertyListWithData("<html>not a list"));
  ASSERT_EQ(log.outLines().size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this checks the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(log.outLines()[0].rfind("propertylist data error: ", 0), 0u);
}

TEST(DeveloperNewsChecker, AFeedSchedulesTheNextCheckOnItsOwnThread) {
  DeveloperNewsChecker checker;
  // An absent key reads as 0, which lets the next check tell "not scheduled" from a time left by
  // an earlier run.
  QVPreferences::removeObjectForKey(u"NewsNextCheckTime");
  checker.didSucceedWithData(feed);
  EXPECT_EQ(QVPreferences::integerForKey(u"NewsNextCheckTime"), 0);  // not yet: queued
  QCoreApplication::processEvents();
  // The stored time counts from a point 978307200 seconds after the Unix epoch, so the current
  // time is shifted before the three days are added.
  const int64_t now = QDateTime::currentSecsSinceEpoch() - 978307200;
  EXPECT_NEAR(static_cast<double>(QVPreferences::integerForKey(u"NewsNextCheckTime")), double(now + 3 * 86400), 5.0);
  checker.didSucceedWithData("not a feed");  // dropped
  EXPECT_FALSE(checker.processNewsItem(Value(Value::Dictionary{{u"isVisible", Value(true)}}), NewsSubject{}));
}

}  // namespace
}  // namespace qv::app
