/*
 * Decides whether a followed link stays in the window, goes to the browser or is refused. A
 * destination is first resolved to its page, the page gives the site base, and the link is then
 * compared with that base by scheme, host, port and path components. Embedded pages have no base
 * and are judged by the kind of link alone.
 */
#include "app/NavigationPolicy.h"

#include <QFileInfo>
#include <QStringList>

namespace qv::app {
namespace {

QStringList pathComponents(const QUrl& url) {
  // Empty parts are dropped, so a trailing or doubled slash does not matter: "/a//b/" gives "a"
  // and "b".
  return url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

}  // namespace

std::optional<QUrl> NavDestinationConfig::resolvedURL(const QDir& resources) const {
  if (filename) {
    const QFileInfo page(resources.filePath(*filename));
    if (!page.isFile()) return std::nullopt;
    return QUrl::fromLocalFile(page.absoluteFilePath());
  }
  return url;
}

QUrl NavDestinationConfig::siteBase(const QDir& resources) const {
  const std::optional<QUrl> page = resolvedURL(resources);
  if (!page) return {};
  if (filename) return page->adjusted(QUrl::RemoveFilename);
  return page->adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
}

bool liesUnder(const QUrl& url, const QUrl& base) {
  // siteBase gives an empty URL when there is no page, and then no link counts as on-site.
  if (!url.isValid() || base.isEmpty()) return false;
  if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0) return false;
  if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || url.port() != base.port()) return false;
  const QStringList baseParts = pathComponents(base);
  const QStringList parts = pathComponents(url);
  // Also keeps the index in the loop below within the link's parts.
  if (parts.size() < baseParts.size()) return false;
  for (qsizetype i = 0; i < baseParts.size(); ++i)
    if (parts[i] != baseParts[i]) return false;
  return true;
}

NavigationDecision decideLinkPolicy(const QUrl& link, const NavDestinationConfig& config, const QUrl& siteBase) {
  if (link.isEmpty()) return NavigationDecision::Refuse;
  if (config.allowFullNavigation || liesUnder(link, siteBase)) return NavigationDecision::Allow;
  if (!config.allowNavigatingAwayFromSite) return NavigationDecision::Refuse;
  return link.isLocalFile() ? NavigationDecision::Allow : NavigationDecision::OpenInBrowser;
}

NavigationDecision decideEmbeddedLinkPolicy(const QUrl& link) {
  // An empty link is allowed here, whereas decideLinkPolicy refuses it.
  return link.isLocalFile() || link.isEmpty() ? NavigationDecision::Allow : NavigationDecision::OpenInBrowser;
}

}  // namespace qv::app
