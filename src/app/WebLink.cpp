/*
 * Turns a page name into its fixed address and hands the parsed URL to the caller's opener, or
 * calls the caller's beep. Taking both as functions keeps desktop calls out of this code.
 */
#include "app/WebLink.h"

namespace qv::app {

QString webLinkAddress(WebLink link) {
  switch (link) {
    case WebLink::home:
      return QStringLiteral("https://quorvane.app/");
    case WebLink::documentation:
      return QStringLiteral("https://quorvane.app/help/9/index.html");
    case WebLink::agentHome:
      return QStringLiteral("https://quorvane.app/agent/");
    case WebLink::agentDocumentation:
      return QStringLiteral("https://quorvane.app/agent/help/");
    case WebLink::forums:
      return QStringLiteral("https://quorvane.app/forums/");
    case WebLink::appcast:
      return QStringLiteral("https://quorvane.app/updates/appcast.xml");
    case WebLink::twitter:
      return QStringLiteral("https://twitter.com/quorvane");
    case WebLink::facebook:
      return QStringLiteral("https://www.facebook.com/quorvane");
  }
  return {};
}

void openWebLink(WebLink link, const std::function<void(const QUrl&)>& open, const std::function<void()>& beep) {
  const QUrl url(webLinkAddress(link), QUrl::StrictMode);
  // Validity is not enough: a relative text such as "help/index.html" parses as a valid URL, and
  // only its missing scheme shows that no browser could open it.
  if (!url.isValid() || url.scheme().isEmpty()) {
    beep();
    return;
  }
  open(url);
}

}  // namespace qv::app
