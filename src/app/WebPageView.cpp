/*
 * Puts one of two page engines behind a single widget and asks the shared policy about their
 * navigations and resources. In the text browser a click runs through navigate, decide and show;
 * in the web engine the page asks decide itself and the engine loads. Both paths keep currentUrl_
 * up to date, and the text browser resolves relative names against it.
 */
#include "app/WebPageView.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#ifdef QV_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#endif

namespace qv::app {

// QTextBrowser asks for every resource and follows no link by itself.
class WebPageView::TextBrowser : public QTextBrowser {
 public:
  explicit TextBrowser(WebPageView& owner) : QTextBrowser(&owner), owner_(owner) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(16);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
      // The link may still be relative, since this browser is filled with setHtml and has no
      // source of its own. With /p/a.html on show, "b.html" becomes /p/b.html before the policy
      // sees it.
      owner_.navigate(owner_.currentUrl().resolved(link), NavigationKind::LinkClicked);
    });
  }

  QVariant loadResource(int type, const QUrl& name) override {
    const QUrl url = owner_.currentUrl().resolved(name);
    // The empty answer leaves a refused picture or style sheet out. The base class gets the
    // resolved URL, so what was checked is what is read.
    if (!mayLoadResource(url, owner_.options_.resourceFolders)) return {};
    return QTextBrowser::loadResource(type, url);
  }

 private:
  WebPageView& owner_;
};

#ifdef QV_HAVE_WEBENGINE
namespace {

class ResourceGate : public QWebEngineUrlRequestInterceptor {
 public:
  ResourceGate(QList<QUrl> folders, QObject* parent) : QWebEngineUrlRequestInterceptor(parent), folders_(std::move(folders)) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    // Main-frame loads were decided by the navigation policy already.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    if (!mayLoadResource(info.requestUrl(), folders_)) info.block(true);
  }

 private:
  QList<QUrl> folders_;
};

}  // namespace

class WebPageView::WebPage : public QWebEnginePage {
 public:
  explicit WebPage(WebPageView& owner) : QWebEnginePage(&owner), owner_(owner) {
    QWebEngineSettings* page = settings();
    page->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    // The gate copies the folder list here, so options_ must be set before the page is made. As a
    // child of the page it is deleted with it.
    setUrlRequestInterceptor(new ResourceGate(owner.options_.resourceFolders, this));
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    // A frame inside the page counts as a resource: it may show a file from the resource folders,
    // but a web link that opens within it is refused, not sent to the browser.
    if (!isMainFrame) return mayLoadResource(url, owner_.options_.resourceFolders);
    const bool allowed =
        owner_.decide(url, type == NavigationTypeLinkClicked ? NavigationKind::LinkClicked : NavigationKind::Other);
    // Text given to setHtml arrives here as a data: URL; storing that would overwrite the base URL
    // setHtml has just recorded.
    if (allowed && url.isLocalFile()) owner_.currentUrl_ = url;
    return allowed;
  }

 private:
  WebPageView& owner_;
};
#endif

WebPageView::Engine WebPageView::defaultEngine() {
#ifdef QV_HAVE_WEBENGINE
  return qEnvironmentVariable("QV_WEB_VIEW") == QLatin1String("textbrowser") ? Engine::TextBrowser : Engine::WebEngine;
#else
  return Engine::TextBrowser;
#endif
}

WebPageView::WebPageView(Options options, Engine engine, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), engine_(engine) {
#ifndef QV_HAVE_WEBENGINE
  // A build without the web engine overrides the request, so engine() tells what really runs.
  engine_ = Engine::TextBrowser;
#endif
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
#ifdef QV_HAVE_WEBENGINE
  if (engine_ == Engine::WebEngine) {
    auto* view = new QWebEngineView(this);
    view->setPage(new WebPage(*this));
    view_ = view;
  }
#endif
  if (view_ == nullptr) view_ = new TextBrowser(*this);
  layout->addWidget(view_);
}

void WebPageView::setHtml(const QString& html, const QUrl& baseUrl) {
  // This comes first because setting the HTML can call loadResource at once. With the base
  // /r/notes/, "pic.png" is then looked up as /r/notes/pic.png.
  currentUrl_ = baseUrl;
#ifdef QV_HAVE_WEBENGINE
  if (auto* view = qobject_cast<QWebEngineView*>(view_)) {
    view->setHtml(html, baseUrl);
    // The web engine loads asynchronously, so the signal means that the page was handed over, not
    // that it is painted.
    emit pageShown(baseUrl);
    return;
  }
#endif
  // The constructor makes either a QWebEngineView or this class, so the cast holds once the first
  // is ruled out.
  auto* browser = static_cast<TextBrowser*>(view_);
  browser->document()->setBaseUrl(baseUrl);
  browser->setHtml(html);
  emit pageShown(baseUrl);
}

void WebPageView::load(const QUrl& url) { navigate(url, NavigationKind::Other); }

bool WebPageView::decide(const QUrl& url, NavigationKind kind) {
  switch (decidePagePolicy(url, kind, options_.bundledPages)) {
    case NavigationDecision::OpenInBrowser:
      if (options_.openInBrowser) options_.openInBrowser(url);
      return false;
    case NavigationDecision::Refuse: return false;
    case NavigationDecision::Allow: return true;
  }
  return false;
}

bool WebPageView::navigate(const QUrl& url, NavigationKind kind) {
  if (!decide(url, kind)) return false;
  if (url.isLocalFile()) show(url);
  return true;
}

void WebPageView::show(const QUrl& url) {
  currentUrl_ = url;
#ifdef QV_HAVE_WEBENGINE
  if (auto* view = qobject_cast<QWebEngineView*>(view_)) {
    // The engine puts this load to acceptNavigationRequest, which decides again with the kind
    // Other; a bundled file passes for either kind.
    view->setUrl(url);
    emit pageShown(url);
    return;
  }
#endif
  QFile page(url.toLocalFile());
  auto* browser = static_cast<TextBrowser*>(view_);
  browser->document()->setBaseUrl(url);
  // A file that cannot be opened gives a blank page, while currentUrl_ and the signal still name
  // it.
  browser->setHtml(page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString());
  emit pageShown(url);
}

}  // namespace qv::app
