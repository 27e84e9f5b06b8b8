/*
 * Sends one GET through the object's own network manager and sorts the finished reply into data,
 * error or silence; the static helpers turn bytes into property-list values and share no state
 * with the request. start returns at once and the callbacks come later from the event loop.
 */
#include "app/URLDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <string_view>

#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv::app {

namespace {

constexpr int timeoutMs = 60 * 1000;
constexpr int statusOk = 200;

}  // namespace

URLDownloader::URLDownloader(QUrl url, Delegate delegate, QObject* parent)
    : QObject(parent), url_(std::move(url)), delegate_(std::move(delegate)) {}

void URLDownloader::start() {
  QNetworkRequest request(url_);
  // The limit is on silence, not on the whole transfer: Qt aborts when no bytes move for this
  // long, so a slow download may take more than a minute.
  request.setTransferTimeout(timeoutMs);
  QNetworkReply* reply = network_.get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    // The reply is still emitting its signal, so it is deleted later from the event loop; the
    // reads below can still use it.
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError) {
      if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == statusOk && delegate_.onData)
        delegate_.onData(reply->readAll());
      return;
    }
    // An HTTP error status arrives as an error with a status; only failures without one count.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return;
    if (delegate_.onError) delegate_.onError(reply->errorString(), url_.toString());
  });
}

std::optional<Value> URLDownloader::propertyListWithData(const QByteArray& data) {
  // The view borrows the bytes with their length, so a zero byte inside a binary list does not end
  // it early.
  Result<Value> list = platform::readPropertyList(std::string_view(data.constData(), static_cast<size_t>(data.size())));
  if (!list) {
    platform::Log::out("propertylist data error: " + list.error().message);
    return std::nullopt;
  }
  return std::move(*list);
}

// Nothing can mean two things: unreadable bytes, which the call below has logged, or a readable
// list of another kind, which is not logged.
std::optional<Value> URLDownloader::dictionaryWithData(const QByteArray& data) {
  std::optional<Value> list = propertyListWithData(data);
  if (!list || !list->dictionary()) return std::nullopt;
  return list;
}

std::optional<Value> URLDownloader::arrayWithData(const QByteArray& data) {
  std::optional<Value> list = propertyListWithData(data);
  if (!list || !list->array()) return std::nullopt;
  return list;
}

}  // namespace qv::app
