/*
 * Shows help pages in a text browser and sends web pages to the user's browser. A clicked link
 * goes through followLink, where decideLinkPolicy judges it against the configuration and the site
 * base before anything loads. The start page and Home skip that decision, while Back and Forward
 * walk the viewer's own history.
 */
#include "app/DocWindowController.h"

#include <QAction>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace qv::app {

// siteBase_ is computed from the members config_ and resources_, not from the moved-from
// arguments, so both must stay declared before it.
DocWindowController::DocWindowController(NavDestinationConfig config, QDir resources, OpenInBrowser openInBrowser,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      config_(std::move(config)),
      resources_(std::move(resources)),
      siteBase_(config_.siteBase(resources_)),
      openInBrowser_(std::move(openInBrowser)),
      view_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("DocWindowController"));
  setWindowTitle(config_.siteTitle);
  // Keeps the viewer from loading clicked links itself; otherwise they would bypass the policy in
  // followLink.
  view_->setOpenLinks(false);
  view_->setFrameShape(QFrame::NoFrame);
  view_->document()->setDocumentMargin(16);
  connect(view_, &QTextBrowser::anchorClicked, this, &DocWindowController::followLink);

  auto* toolbar = new QToolBar(this);
  toolbar->setIconSize(QSize(16, 16));
  QAction* back = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"), this,
                                     &DocWindowController::navigateBack);
  QAction* forward = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"), this,
                                        &DocWindowController::navigateForward);
  toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Home"), this,
                     &DocWindowController::navigateHome);
  // A new window has no history; from here on the viewer's signals switch both buttons.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(view_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(view_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar);
  layout->addWidget(view_);
  resize(760, 560);
  // Comes last because it uses the finished viewer. For an online start page it calls
  // openInBrowser already during construction, and the viewer stays empty.
  loadStartPage();
}

QUrl DocWindowController::currentPage() const { return view_->source(); }

void DocWindowController::loadStartPage() {
  const std::optional<QUrl> page = config_.resolvedURL(resources_);
  if (!page) return;
  if (page->isLocalFile())
    view_->setSource(*page);
  else
    openInBrowser_(*page);
}

void DocWindowController::followLink(const QUrl& link) {
  // Relative links are resolved against the page on show: "b.html" on a page in "help/" becomes
  // "help/b.html". The policy needs this full address.
  const QUrl target = view_->source().resolved(link);
  switch (decideLinkPolicy(target, config_, siteBase_)) {
    // Allow settles only that the link may be followed; its scheme then picks the viewer or the
    // browser.
    case NavigationDecision::Allow:
      if (target.isLocalFile())
        view_->setSource(target);
      else
        openInBrowser_(target);
      break;
    case NavigationDecision::OpenInBrowser:
      openInBrowser_(target);
      break;
    case NavigationDecision::Refuse:
      break;
  }
}

void DocWindowController::navigateHome() { loadStartPage(); }

void DocWindowController::navigateBack() { view_->backward(); }

void DocWindowController::navigateForward() { view_->forward(); }

}  // namespace qv::app
