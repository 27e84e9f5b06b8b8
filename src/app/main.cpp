// quorvane-app: the desktop application. It runs once per user and serves the command channel on
// its event loop; in standard mode it shows editor windows and the clipboard workspace, in agent
// mode (QVAppDelegate.h) no windows until it is asked.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QIcon>
#include <QStringList>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppGURLHandler.h"
#include "app/AppPreferencesController.h"
#include "app/AppUpdater.h"
#include "app/Appearance.h"
#include "app/CommandChannelQtHost.h"
#include "app/DesktopServices.h"
#include "app/DesktopWindows.h"
#include "app/DocNavigator.h"
#include "app/IconTestWindow.h"
#include "app/FeedUpdateFramework.h"
#include "app/LaunchArguments.h"
#include "app/LibraryWindowPort.h"
#include "app/SharedLibraryWindow.h"
#include "app/QVPickCleaner.h"
#include "app/QVPrefsQuorvaneMenuController.h"
#include "app/QVPrefsUpdatesController.h"
#include "app/QVAppDelegate.h"
#include "app/QuitOnTerminationSignals.h"
#include "app/SingleInstance.h"
#include "app/SpecialDateIcons.h"
#include "app/WebLink.h"
#include "client/ClientBootstrap.h"
#include "client/CommandSocket.h"
#include "client/QVClient.h"
#include "client/QVClientAppDelegate.h"
#include "client/QuorvaneServerEventHandler.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceDirectory.h"
#include "ui_platform/ClipboardPasteboard.h"
#include "ui_platform/EventLoopWaitHook.h"
#include "ui_platform/QtString.h"
#include "ui_platform/ScrollableMenuStyle.h"

namespace {

// The process's arguments, the program path first.
std::vector<qv::String> processArguments() {
  std::vector<qv::String> texts;
  for (const QString& argument : QCoreApplication::arguments()) texts.push_back(qv::ui::fromQString(argument));
  return texts;
}

// The arguments without the program, their paths absolute: a running instance in another folder
// opens the same files.
std::vector<qv::String> launchArguments() {
  std::vector<qv::String> arguments = processArguments();
  arguments.erase(arguments.begin());  // the program
  std::error_code error;
  const std::filesystem::path workingFolder = std::filesystem::current_path(error);
  return error ? arguments : qv::app::withAbsolutePaths(arguments, workingFolder);
}

// What the URL scheme reaches: the update checks and the preferences window.
class AppURLTargetsAdapter final : public qv::app::AppURLTargets {
 public:
  explicit AppURLTargetsAdapter(qv::app::QVPreferencesController& preferences) : preferences_(preferences) {}
  void checkForUpdates() override { qv::app::AppUpdater::shared().checkForUpdates(); }
  void checkForBetaUpdates() override { qv::app::AppUpdater::shared().checkForBetaUpdates(); }
  void showPanelWithNamed(const QString& name) override { preferences_.showPanelWithNamed(name); }

 private:
  qv::app::QVPreferencesController& preferences_;
};

// What takes the arguments of later launches; both null while the loop does not run.
struct LaunchTargets {
  qv::app::AppGURLHandler* urlHandler = nullptr;  // this launch's URL arguments too
  qv::app::DesktopWindows* desktopWindows = nullptr;
};

void handleURLs(const LaunchTargets& targets, const std::vector<qv::String>& arguments) {
  // Anything that is not one of our URLs is passed over without a message.
  if (targets.urlHandler != nullptr) {
    for (const qv::String& argument : arguments) targets.urlHandler->handleURL(qv::ui::toQString(argument));
  }
}

void acceptOpenArguments(const LaunchTargets& targets, qv::app::QVAppDelegate& delegate, const std::vector<qv::String>& arguments) {
  qv::String line = u"quorvane-app: a second launch handed over its arguments:";
  for (const qv::String& argument : arguments) line += u" \"" + argument + u"\"";
  qv::platform::Log::out(qv::StringView(line));
  delegate.handleLaterLaunch(arguments);
  handleURLs(targets, arguments);
  if (targets.desktopWindows == nullptr) return;
  const std::vector<std::filesystem::path> files = qv::app::fileArguments(arguments);
  const bool opened =
      targets.desktopWindows->openFiles(files, [&delegate](const std::filesystem::path& file) { return delegate.openFile(file); });
  if (files.empty() && !opened) targets.desktopWindows->reopen();
}

int serve(qv::CommandChannelServer& server, const qv::ui::EventLoopWaitHook& waits,
          qv::app::DesktopServices& desktopServices, LaunchTargets& targets, qv::app::QVAppDelegate& delegate,
          const std::vector<qv::String>& arguments) {
  delegate.applicationWillFinishLaunching(processArguments());
  qv::QVClient::shared()->setDelegate(std::make_shared<qv::QVClientAppDelegate>(
      [](const std::optional<qv::String>& startGroup) { return qv::app::QVPickCleaner::showPickListWithStart(startGroup); }));
  qv::startClientEngine(std::make_shared<qv::MyMainLibrary>());
  qv::app::applyAppAppearance();
  qv::app::SpecialDateIcons specialDates(
      qv::app::SpecialDateIcons::installedPictures(),
      QIcon(QString::fromStdString((qv::platform::resourceDirectory() / "desktop" / "quorvane9.svg").string())));
  specialDates.setupSpecialDatesTimer();
  delegate.setSpecialDatesCheck([&specialDates] { specialDates.checkForSpecialDates(); });
  // Update checks only look and tell; with no feed configured a check says so.
  desktopServices.setUpdater(std::make_unique<qv::app::AppUpdater>(std::make_unique<qv::app::DirectAppUpdater>(
      qv::app::DirectAppUpdater::Environment{.framework = qv::app::FeedUpdateFramework::makeForApplication(),
                                             .isAgentMode = [&delegate] { return delegate.agentMode(); }})));
  qv::app::AppUpdater::shared().setup(qv::app::launchChannel(), /*forceBetas=*/true);
  qv::app::AppPreferencesController::Services preferenceServices;
  preferenceServices.clientData = &qv::QVClient::shared()->clientData();
  preferenceServices.updates = &qv::app::AppUpdater::shared();
  preferenceServices.installPrefix = qv::app::QVPrefsQuorvaneMenuController::runningInstallPrefix();
  preferenceServices.checkForSpecialDates = [&specialDates] { specialDates.checkForSpecialDates(); };
  preferenceServices.learnMoreAboutAgent = [] {
    qv::app::openWebLink(qv::app::WebLink::agentHome, [](const QUrl& url) { QDesktopServices::openUrl(url); },
                         [] { QApplication::beep(); });
  };
  preferenceServices.updateDevelopMenu = [&targets] {
    if (targets.desktopWindows != nullptr) targets.desktopWindows->updateDevelopMenus();
  };
  preferenceServices.updatesPane = new qv::app::QVPrefsUpdatesController(
      {.updater = qv::app::AppUpdater::shared(),
       .resources = QDir(QString::fromStdString(qv::platform::resourceDirectory().string())),
       .openInBrowser = [](const QUrl& url) { QDesktopServices::openUrl(url); },
       .showReleaseNotes = [] { qv::app::DocNavigator::shared().open(qv::app::NavDestination::releaseNotes); }});
  qv::app::AppPreferencesController preferences(preferenceServices);
  AppURLTargetsAdapter urlTargets(preferences);
  qv::app::AppGURLHandler handler(urlTargets);
  targets.urlHandler = &handler;
  handleURLs(targets, arguments);
  std::unique_ptr<qv::app::IconTestWindow> iconTestWindow;
  qv::app::DesktopWindows desktop({.delegate = &delegate,
                                   .showPreferencesWindow = [&preferences] { preferences.showMainWindow(); },
                                   .iconOfTheDay = [&specialDates] { return specialDates.iconImageForToday().value_or(QApplication::windowIcon()); },
                                   .showSpecialDayIcons =
                                       [&] {
                                         if (!iconTestWindow) iconTestWindow = std::make_unique<qv::app::IconTestWindow>(specialDates);
                                         iconTestWindow->show();
                                       }});
  targets.desktopWindows = &desktop;
  const bool openedAFile = desktop.openFiles(qv::app::fileArguments(arguments),
                                             [&delegate](const std::filesystem::path& file) { return delegate.openFile(file); });
  if (!delegate.agentMode()) desktop.startStandard(openedAFile);
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &desktop, &qv::app::DesktopWindows::shutdown);
  // SIGTERM and SIGINT end the loop too, so every quit runs the termination steps.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &delegate, &qv::app::QVAppDelegate::applicationWillTerminate);
  auto quitOnSignals = qv::app::QuitOnTerminationSignals::install([&desktop] { desktop.quitKeepingUnsavedDocuments(); });
  if (!quitOnSignals) std::cerr << "quorvane-app: SIGTERM and SIGINT end the process at once: " << quitOnSignals.error().message << "\n";
  qv::app::CommandChannelQtHost host(server, &waits);
  const int status = QApplication::exec();
  targets = {};
  delegate.setSpecialDatesCheck(nullptr);
  return status;
}

// One instance of the application: it serves, or hands its arguments to the one that does. The
// desktop's objects go, in reverse order, when it ends; the core's services after that.
int runInstance(const std::filesystem::path& socketPath, const qv::ui::EventLoopWaitHook& waits) {
  qv::app::DesktopServices desktopServices;
  qv::app::SharedLibraryWindow libraryWindow;
  // The agent's end asks nothing: nobody may be there (QCoreApplication::quit would close windows).
  qv::app::QVAppDelegate delegate(libraryWindow, [] { QCoreApplication::exit(0); });
  LaunchTargets targets;
  qv::QuorvaneServerEventHandler handler(
      *qv::QVClient::shared(), [&](const std::vector<qv::String>& arguments) { acceptOpenArguments(targets, delegate, arguments); });
  const std::vector<qv::String> arguments = launchArguments();
  qv::app::InstanceClaim claim = qv::app::claimSingleInstance(socketPath, handler, arguments);
  int status = 0;
  switch (claim.outcome) {
    case qv::app::InstanceClaim::Outcome::forwarded:
      // The running instance shows an alert; the one who launched reads it here.
      for (const std::filesystem::path& file : qv::app::fileArguments(arguments)) {
        if (qv::app::namesAFile(file)) continue;
        std::cerr << "quorvane-app: there is no file " << file << "\n";
        status = 1;
      }
      break;
    case qv::app::InstanceClaim::Outcome::failed:
      std::cerr << "quorvane-app: " << claim.message << "\n";
      status = 1;
      break;
    case qv::app::InstanceClaim::Outcome::serving:
      qv::platform::Pasteboard::setGeneral(std::make_shared<qv::ui::ClipboardPasteboard>());
      status = serve(*claim.server, waits, desktopServices, targets, delegate, arguments);
      claim.server.reset();  // removes the socket
      qv::platform::Pasteboard::setGeneral(nullptr);
      break;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle(new qv::ui::ScrollableMenuStyle);  // the Clean menu of a large library scrolls
  QApplication::setQuitOnLastWindowClosed(false);
  qv::Services::install(qv::makeServices());
  // Workflows, scripts and document converters keep the windows painted and stop on Escape.
  const auto waitHook = std::make_shared<qv::ui::EventLoopWaitHook>();
  qv::platform::platformServices().waitHook = waitHook;
  const auto socketPath = qv::commandSocketPath();
  if (!socketPath) {
    std::cerr << "quorvane-app: " << socketPath.error().message << "\n";
    return 1;
  }
  const int status = runInstance(*socketPath, *waitHook);
  qv::Services::install(nullptr);  // ends the engine and the library before the application
  return status;
}
