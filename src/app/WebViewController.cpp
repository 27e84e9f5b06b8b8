/*
 * Shows local pages in a text browser and sorts clicked links between the view and the browser
 * function. Pages are loaded with setSource because followLink resolves relative links against
 * source().
 */
#include "app/WebViewController.h"

#include <QFileInfo>

#include "app/NavigationPolicy.h"

namespace qv::app {

WebViewController::WebViewController(std::function<void(const QUrl&)> openInBrowser, QWidget* parent)
    : QTextBrowser(parent), openInBrowser_(std::move(openInBrowser)) {
  setOpenLinks(false);
  document()->setDocumentMargin(12);
  connect(this, &QTextBrowser::anchorClicked, this, &WebViewController::followLink);
}

void WebViewController::loadBundledFile(const QDir& resources, const QString& name) {
  const QFileInfo page(resources.filePath(name));
  // A missing file, or a folder of that name, clears url() but leaves the page already on show.
  url_ = page.isFile() ? std::optional<QUrl>(QUrl::fromLocalFile(page.absoluteFilePath())) : std::nullopt;
  if (url_) setSource(*url_);
}

void WebViewController::followLink(const QUrl& link) {
  const QUrl target = source().resolved(link);
  if (decideEmbeddedLinkPolicy(target) == NavigationDecision::Allow)
    setSource(target);
  else
    openInBrowser_(target);
}

}  // namespace qv::app
