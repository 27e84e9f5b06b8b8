// DocWindowController is one help window: a page viewer with back, forward and home that follows
// only the links its destination's configuration allows (NavigationPolicy.h).
//
// The viewer is a QTextBrowser, which shows local pages and fetches nothing from the network, so
// an allowed link to a web page, and an online start page, are handed to the browser instead.
#pragma once

#include <QDir>
#include <QWidget>
#include <functional>

#include "app/NavigationPolicy.h"

class QTextBrowser;
class QAction;

namespace qv::app {

using OpenInBrowser = std::function<void(const QUrl&)>;

class DocWindowController : public QWidget {
  Q_OBJECT
 public:
  // The configuration is fixed for the life of the window; `resources` is where its pages lie.
  DocWindowController(NavDestinationConfig config, QDir resources, OpenInBrowser openInBrowser,
                      QWidget* parent = nullptr);

  const NavDestinationConfig& config() const { return config_; }
  // The page on show; empty when none.
  QUrl currentPage() const;

 public slots:
  // Shows the resolved page; an online page goes to the browser; nothing when there is none.
  void loadStartPage();
  // Decides about a followed link and acts on the decision.
  void followLink(const QUrl& link);
  void navigateHome();  // back to the start page
  void navigateBack();
  void navigateForward();

 private:
  NavDestinationConfig config_;
  QDir resources_;
  QUrl siteBase_;
  OpenInBrowser openInBrowser_;
  QTextBrowser* view_;
};

}  // namespace qv::app
