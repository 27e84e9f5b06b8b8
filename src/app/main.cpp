// quorvane-app: the desktop application. It runs once per user; until its windows exist it is a
// process with no visible interface that serves the command channel on its event loop, in
// standard or agent mode (QVAppDelegate.h).
#include <QApplication>
#include <QStringList>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandChannelQtHost.h"
#include "app/LaunchMode.h"
#include "app/LibraryWindowPort.h"
#include "app/QVPickCleaner.h"
#include "app/QVAppDelegate.h"
#include "app/QuitOnTerminationSignals.h"
#include "app/SingleInstance.h"
#include "client/ClientBootstrap.h"
#include "client/CommandSocket.h"
#include "client/QVClient.h"
#include "client/QVClientAppDelegate.h"
#include "client/QuorvaneServerEventHandler.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "platform/Pasteboard.h"
#include "ui_platform/ClipboardPasteboard.h"
#include "ui_platform/QtString.h"

namespace {

// The process's arguments, the program path first.
std::vector<qv::String> processArguments() {
  std::vector<qv::String> texts;
  for (const QString& argument : QCoreApplication::arguments()) texts.push_back(qv::ui::fromQString(argument));
  return texts;
}

std::vector<qv::String> launchArguments() {
  std::vector<qv::String> arguments = processArguments();
  arguments.erase(arguments.begin());  // the program
  return arguments;
}

void acceptOpenArguments(qv::app::QVAppDelegate& delegate, const std::vector<qv::String>& arguments) {
  qv::String line = u"quorvane-app: a second launch handed over its arguments:";
  for (const qv::String& argument : arguments) line += u" \"" + argument + u"\"";
  qv::platform::Log::out(qv::StringView(line));
  delegate.handleLaterLaunch(arguments);
}

int serve(qv::CommandChannelServer& server, qv::app::QVAppDelegate& delegate) {
  delegate.applicationWillFinishLaunching(processArguments());
  qv::QVClient::shared()->setDelegate(std::make_shared<qv::QVClientAppDelegate>(
      [](const std::optional<qv::String>& startGroup) { return qv::app::QVPickCleaner::showPickListWithStart(startGroup); }));
  qv::startClientEngine(std::make_shared<qv::MyMainLibrary>());
  for (const qv::String& argument : launchArguments()) {
    if (argument != qv::app::agentModeFlag) delegate.openFile(std::filesystem::path(qv::toUtf8(argument)));
  }
  // SIGTERM and SIGINT end the loop too, so every quit runs the termination steps.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &delegate, &qv::app::QVAppDelegate::applicationWillTerminate);
  auto quitOnSignals = qv::app::QuitOnTerminationSignals::install();
  if (!quitOnSignals) std::cerr << "quorvane-app: SIGTERM and SIGINT end the process at once: " << quitOnSignals.error().message << "\n";
  qv::app::CommandChannelQtHost host(server);
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  qv::Services::install(qv::makeServices());
  const auto socketPath = qv::commandSocketPath();
  if (!socketPath) {
    std::cerr << "quorvane-app: " << socketPath.error().message << "\n";
    return 1;
  }
  qv::app::PendingImportLibraryWindow libraryWindow;
  auto delegate = std::make_unique<qv::app::QVAppDelegate>(libraryWindow, [] { QCoreApplication::quit(); });
  qv::QuorvaneServerEventHandler handler(
      *qv::QVClient::shared(), [&](const std::vector<qv::String>& arguments) { acceptOpenArguments(*delegate, arguments); });
  qv::app::InstanceClaim claim = qv::app::claimSingleInstance(*socketPath, handler, launchArguments());
  int status = 0;
  switch (claim.outcome) {
    case qv::app::InstanceClaim::Outcome::forwarded:
      break;
    case qv::app::InstanceClaim::Outcome::failed:
      std::cerr << "quorvane-app: " << claim.message << "\n";
      status = 1;
      break;
    case qv::app::InstanceClaim::Outcome::serving:
      qv::platform::Pasteboard::setGeneral(std::make_shared<qv::ui::ClipboardPasteboard>());
      status = serve(*claim.server, *delegate);
      claim.server.reset();  // removes the socket
      qv::platform::Pasteboard::setGeneral(nullptr);
      break;
  }
  delegate.reset();  // it observes the services' notification centre
  qv::QVClient::setShared(nullptr);
  qv::Services::install(nullptr);  // ends the engine and the library before the application
  return status;
}
