/*
 * Decides from the URL, the navigation kind and the given folders alone, without touching a
 * window. Both functions normalise the path before they compare anything, then test the permitted
 * cases in turn, so a URL that matches none is refused.
 */
#include "app/WebPagePolicy.h"

namespace qv::app {

NavigationDecision decidePagePolicy(const QUrl& given, NavigationKind kind, const QUrl& bundledPages) {
  // "a/../b" never climbs out of a folder that it seems to lie under.
  const QUrl url = given.adjusted(QUrl::NormalizePathSegments);
  const QString scheme = url.scheme().toLower();
  if (kind == NavigationKind::LinkClicked &&
      (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))) {
    return NavigationDecision::OpenInBrowser;
  }
  // The kind does not matter here. With the folder /p, "/p/a/../../x" has already become "/x" and
  // fails this test.
  if (url.isLocalFile() && !bundledPages.isEmpty() && liesUnder(url, bundledPages)) return NavigationDecision::Allow;
  // A clicked data: link does not pass here, because only Other may bring in such a page.
  if (kind == NavigationKind::Other && (scheme == QLatin1String("data") || url.toString() == QLatin1String("about:blank"))) {
    return NavigationDecision::Allow;
  }
  return NavigationDecision::Refuse;
}

bool mayLoadResource(const QUrl& given, const QList<QUrl>& folders) {
  const QUrl url = given.adjusted(QUrl::NormalizePathSegments);
  if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) return true;
  if (!url.isLocalFile()) return false;
  for (const QUrl& folder : folders) {
    if (liesUnder(url, folder)) return true;
  }
  return false;
}

}  // namespace qv::app
