// WebPageView shows one HTML page under the rules of WebPagePolicy.h: on Qt WebEngine where the
// build has it, else on QTextBrowser (which renders less CSS but needs nothing more).
//
// What callers may rely on, on either engine:
//  - No script runs; the page loads no resource that mayLoadResource refuses, so a file outside
//    `resourceFolders` and anything on the network stay unread.
//  - Every navigation goes through decidePagePolicy: a clicked web or mail link reaches
//    `openInBrowser` and the page stays; a page under `bundledPages` replaces the page; the rest is
//    refused. `navigate` is the same decision for callers (and tests) that follow a link themselves.
//  - `currentUrl` is the page on show: the base URL given with setHtml, or the page loaded.
#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "app/WebPagePolicy.h"

namespace qv::app {

class WebPageView : public QWidget {
  Q_OBJECT
 public:
  enum class Engine { WebEngine, TextBrowser };
  using OpenInBrowser = std::function<void(const QUrl&)>;

  struct Options {
    QUrl bundledPages;             // a folder; empty: no page may replace the one set
    QList<QUrl> resourceFolders;   // folders whose files the page may load
    OpenInBrowser openInBrowser;   // clicked web and mail links go here
  };

  // WebEngine when the build has it and $QV_WEB_VIEW is not "textbrowser", else TextBrowser.
  static Engine defaultEngine();

  explicit WebPageView(Options options, Engine engine = defaultEngine(), QWidget* parent = nullptr);

  Engine engine() const { return engine_; }
  void setHtml(const QString& html, const QUrl& baseUrl);
  void load(const QUrl& url);
  QUrl currentUrl() const { return currentUrl_; }
  // Decides about a navigation and acts on it; answers whether the page goes to `url`.
  bool navigate(const QUrl& url, NavigationKind kind);

 signals:
  void pageShown(const QUrl& url);

 private:
  class TextBrowser;
  class WebPage;

  // The policy's decision, acted on for the browser; true when the page may go to `url`.
  bool decide(const QUrl& url, NavigationKind kind);
  void show(const QUrl& url);

  Options options_;
  Engine engine_;
  QWidget* view_ = nullptr;
  QUrl currentUrl_;
};

}  // namespace qv::app
