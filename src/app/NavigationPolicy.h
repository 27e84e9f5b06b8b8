// What a help window may show: the configuration of one help destination and the decision taken
// for each link the user follows in it. Pure functions; no window is needed.
#pragma once

#include <QDir>
#include <QString>
#include <QUrl>
#include <optional>

namespace qv::app {

struct NavDestinationConfig {
  bool allowNavigatingAwayFromSite = false;  // off-site file links followed, others to the browser
  bool allowFullNavigation = false;          // every followed link is allowed in the window
  QString siteTitle;
  std::optional<QUrl> url;          // page of an online destination
  std::optional<QString> filename;  // page among the resources ("releasenotes.html"); wins over url

  // The page to show: the resource `filename` inside `resources` (none when it is not there),
  // else `url`.
  std::optional<QUrl> resolvedURL(const QDir& resources) const;
  // The folder the site lies in: the resolved page's folder for a resource, else `url` itself
  // without query and fragment; an empty URL when there is no page.
  QUrl siteBase(const QDir& resources) const;
};

enum class NavigationDecision { Allow, Refuse, OpenInBrowser };

// Whether `url` lies under `base`: the same scheme and host, and the path components of `base`
// lead those of `url`. Whole components are compared, so ".../Resources" does not admit
// ".../Resources-x/page.html".
bool liesUnder(const QUrl& url, const QUrl& base);

// The decision for a followed link in a help window: a link without a URL is refused; with full
// navigation, or under the site base, it is allowed; otherwise, when leaving the site is allowed, a
// file link is allowed and any other goes to the browser; else it is refused.
NavigationDecision decideLinkPolicy(const QUrl& link, const NavDestinationConfig& config, const QUrl& siteBase);

// The decision for a followed link in an embedded page (the release notes of the Updates pane):
// file links are allowed, any other link goes to the browser.
NavigationDecision decideEmbeddedLinkPolicy(const QUrl& link);

}  // namespace qv::app
