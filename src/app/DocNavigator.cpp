/*
 * Leads each help destination to a window or to the browser. open tries in turn a window already
 * made, an outside page and a window configuration, and beeps when none applies. The map owns the
 * windows, and closing one only hides it, so a later open shows it again with its page and
 * history.
 */
#include "app/DocNavigator.h"

#include <QCoreApplication>

#include "ui_platform/SharedObject.h"

namespace qv::app {
namespace {

// The online manual; its address is kept here with the outside pages so there is one place to
// change them.
const char* const kDocumentationAddress = "https://quorvane.app/help/9/index.html";

// DocNavigator is no QObject and has no tr of its own; the context name here is the key under
// which translations are looked up.
QString tr(const char* text) { return QCoreApplication::translate("DocNavigator", text); }

}  // namespace

DocNavigator::DocNavigator(Environment environment) : environment_(std::move(environment)) {}

DocNavigator::~DocNavigator() = default;

DocNavigator& DocNavigator::shared() { return ui::SharedObject<DocNavigator>::current("help navigator"); }

QUrl DocNavigator::outsideAddress(NavDestination destination) {
  switch (destination) {
    case NavDestination::regexInfo:
      return QUrl(QStringLiteral("https://www.regular-expressions.info/"));
    case NavDestination::webDebugger:
      return QUrl(QStringLiteral("https://regex101.com/"));
    case NavDestination::regexOneTutorial:
      return QUrl(QStringLiteral("https://regexone.com/"));
    default:
      return {};
  }
}

// The manual is given as an address, the other two as file names to be found in the resources.
// Release notes leave allowFullNavigation at its default.
std::optional<NavDestinationConfig> DocNavigator::configuration(NavDestination destination) const {
  NavDestinationConfig config;
  switch (destination) {
    case NavDestination::documentation: {
      config.siteTitle = tr("Quorvane Documentation");
      config.allowFullNavigation = true;
      QUrl address(QString::fromLatin1(kDocumentationAddress));
      // Build "901" adds the query "build=901"; an empty build leaves the address without a query.
      if (!environment_.version.build.isEmpty()) address.setQuery(QStringLiteral("build=") + environment_.version.build);
      config.url = address;
      return config;
    }
    case NavDestination::icuReference:
      config.siteTitle = tr("Regex Syntax Reference");
      config.allowFullNavigation = true;
      config.filename = QStringLiteral("regex_ref.html");
      return config;
    case NavDestination::releaseNotes:
      config.siteTitle = tr("Quorvane 9 Release Notes");
      config.filename = QStringLiteral("releasenotes.html");
      return config;
    default:
      return std::nullopt;
  }
}

void DocNavigator::open(NavDestination destination) {
  if (DocWindowController* existing = window(destination)) {
    existing->show();
    existing->raise();
    existing->activateWindow();
    return;
  }
  // outsideAddress answers an empty QUrl for other destinations, which is not valid, so those fall
  // through to the configuration.
  if (const QUrl outside = outsideAddress(destination); outside.isValid()) {
    environment_.openInBrowser(outside);
    return;
  }
  std::optional<NavDestinationConfig> config = configuration(destination);
  if (!config) {
    environment_.beep();  // the unknown destination
    return;
  }
  // The resources and the browser callback are copied, not moved, because later windows need them
  // again. The window gets no parent, which leaves the map as its only owner.
  auto controller =
      std::make_unique<DocWindowController>(std::move(*config), environment_.resources, environment_.openInBrowser);
  controller->show();
  bag_[destination] = std::move(controller);
}

DocWindowController* DocNavigator::window(NavDestination destination) const {
  // Looked up with find because operator[] would insert an empty entry and raise windowCount.
  const auto found = bag_.find(destination);
  return found != bag_.end() ? found->second.get() : nullptr;
}

}  // namespace qv::app
