// DocNavigator opens the numbered help destinations: three in a help window of our own, kept one
// per destination for the life of the navigator (a second open brings the same window forward),
// and three outside pages in the user's browser.
#pragma once

#include <QDir>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

#include "app/BundleVersion.h"
#include "app/DocWindowController.h"

namespace qv::app {

enum class NavDestination {
  unknown = 0,
  documentation = 1,
  icuReference = 2,
  releaseNotes = 3,
  regexInfo = 4,
  webDebugger = 5,
  regexOneTutorial = 6,
};

class DocNavigator {
 public:
  struct Environment {
    QDir resources;              // where "regex_ref.html" and "releasenotes.html" lie
    BundleVersion version;       // its build goes into the documentation address
    OpenInBrowser openInBrowser;  // the desktop's browser
    std::function<void()> beep;
  };
  explicit DocNavigator(Environment environment);
  ~DocNavigator();

  // The navigator of the application (DesktopServices.h): resources from resourceDirectory(), the
  // desktop's browser. Its windows go with the application's owner.
  static DocNavigator& shared();

  // Shows the destination's help window (made on the first open), or opens its page in the
  // browser; the unknown destination beeps.
  void open(NavDestination destination);
  // The help window of a destination opened so far; nullptr for none.
  DocWindowController* window(NavDestination destination) const;
  size_t windowCount() const { return bag_.size(); }

  // The configuration of a help-window destination; nothing for the others.
  std::optional<NavDestinationConfig> configuration(NavDestination destination) const;
  // The outside page of destinations 4 to 6; empty for the others.
  static QUrl outsideAddress(NavDestination destination);

 private:
  Environment environment_;
  std::map<NavDestination, std::unique_ptr<DocWindowController>> bag_;
};

}  // namespace qv::app
