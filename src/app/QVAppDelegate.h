// QVAppDelegate lives as long as the application: it decides the launch mode, answers the
// application's questions (reopen, untitled document, last window), routes files to open, keeps
// the agent mode's life span and does the bookkeeping at quit.
//
// What callers may rely on:
//  - applicationWillFinishLaunching prints "launchArguments = [...]" and then "Launch Mode: Agent"
//    or "Launch Mode: Standard" (LaunchMode.h decides), in agent mode arms the life span, and makes
//    the application's folder and its "Workflows" folder.
//  - Becoming visible again (makeVisibleInDock, so transformToStandardApp) chooses the day's icon
//    again through the check given to setSpecialDatesCheck.
//  - Agent mode: a single-shot timer of `agentLifeSpan()` minutes quits the application through
//    `quit`; so does the distributed notice "com.quorvane.TerminateAgentNotification". That notice
//    travels on the user's session bus only (DistributedNotificationCenter.h), so no other user can
//    end the instance. In standard mode the notice is ignored and no timer is pending.
//  - The life span is kept within 5...60 minutes.
//  - transformToAgent and transformToStandardApp tell of the new mode (`didTransformToAgent`,
//    `didTransformToStandardApp`) once it holds, so the windows can follow.
//  - applicationWillTerminate raises "StatsLaunchCount" by one and stores "WindowShowMyCleaners";
//    call it once, when the application quits (on SIGTERM and SIGINT too).
//
// REQUIRES: a QCoreApplication and an installed services set (preferences, distributed centre).
// Main thread only.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/LibraryWindowPort.h"
#include "platform/NotificationCenter.h"
#include "platform/String.h"

namespace qv::app {

inline constexpr StringView terminateAgentNotification = u"com.quorvane.TerminateAgentNotification";

class QVAppDelegate : public QObject {
  Q_OBJECT

 public:
  // `quit` ends the application without asking (QCoreApplication::exit in the application).
  QVAppDelegate(LibraryWindowPort& libraryWindow, std::function<void()> quit);
  ~QVAppDelegate() override;

  // `arguments` are the process's, the program path first.
  void applicationWillFinishLaunching(const std::vector<String>& arguments);
  void applicationWillTerminate();

  // Reopening turns an agent into a standard instance; answers whether the platform's own reopen
  // behaviour should follow.
  bool applicationShouldHandleReopen();
  bool applicationShouldOpenUntitledFile() const;
  bool applicationShouldTerminateAfterLastWindowClosed() const;
  // Library and cleaner files of every generation go to the library window's import page, which
  // comes to the front; answers false for any other file.
  bool openFile(const std::filesystem::path& path);
  // The arguments a later launch handed over (program path not included): a reopen unless they
  // hold "--agentmode". Its files are opened by whoever routes the paths (openFile for library and
  // cleaner files), once.
  void handleLaterLaunch(const std::vector<String>& arguments);

  bool agentMode() const { return agentMode_; }
  void makeInvisibleInDock();
  void makeVisibleInDock();
  // What chooses the application's icon for today (SpecialDateIcons::checkForSpecialDates).
  void setSpecialDatesCheck(std::function<void()> check) { checkForSpecialDates_ = std::move(check); }
  void transformToAgent();
  void transformToStandardApp();
  int64_t agentLifeSpan() const { return agentLifeSpan_; }
  void setAgentLifeSpan(int64_t minutes);
  // Restarts the life span from now in agent mode; cancels it in standard mode.
  void tickleAgentModeTimer();
  // The interval of the pending life-span timer, when there is one.
  std::optional<std::chrono::milliseconds> pendingAgentTimer() const;

 signals:
  void didTransformToAgent();
  void didTransformToStandardApp();

 private:
  void sharedAgentTerminateRequest();

  LibraryWindowPort& libraryWindow_;
  std::function<void()> quit_;
  std::function<void()> checkForSpecialDates_;
  bool agentMode_ = false;
  int64_t agentLifeSpan_ = 60;
  QTimer agentTimer_;
  platform::NotificationCenter::Observation terminateObservation_;
};

}  // namespace qv::app
