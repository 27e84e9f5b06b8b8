// URLDownloader fetches one address and hands the body to its delegate: a reply with status 200
// goes to onData, a request that fails (no connection, time-out after 60 s, TLS failure) to
// onError with the error text and the address; any other status is dropped. Nothing it fetches is
// run or opened: callers only read data from it.
//
// The class helpers read a body as a property list: propertyListWithData logs "propertylist data
// error: <reason>" and answers nothing for bytes that are not one; dictionaryWithData and
// arrayWithData answer only a list of that kind.
//
// Main thread only (the callbacks come on the thread that called start).
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

#include "platform/Value.h"

namespace qv::app {

class URLDownloader : public QObject {
  Q_OBJECT

 public:
  struct Delegate {
    std::function<void(const QByteArray& data)> onData = {};
    std::function<void(const QString& error, const QString& url)> onError = {};
  };

  URLDownloader(QUrl url, Delegate delegate, QObject* parent = nullptr);

  const QUrl& url() const { return url_; }
  void start();

  static std::optional<Value> propertyListWithData(const QByteArray& data);
  static std::optional<Value> dictionaryWithData(const QByteArray& data);
  static std::optional<Value> arrayWithData(const QByteArray& data);

 private:
  QUrl url_;
  Delegate delegate_;
  QNetworkAccessManager network_;
};

}  // namespace qv::app
