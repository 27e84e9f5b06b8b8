/*
 * Runs the application as a standard instance or as an agent that quits by itself after a time.
 * Launch chooses the mode, and later launches, reopening and the transform methods can change it.
 * The mode flag and the life span together drive one timer, so a change to either is followed by
 * tickleAgentModeTimer to bring the timer into line. Timer and terminate notice both end in the
 * quit callback, while the final bookkeeping is left to applicationWillTerminate.
 */
#include "app/QVAppDelegate.h"

#include <algorithm>

#include "app/LaunchMode.h"
#include "helpers/DirectoryLocations.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPreferences.h"
#include "library/ImportFileUTI.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace qv::app {

namespace {

// Both bounds are in minutes.
constexpr int64_t shortestAgentLifeSpan = 5;
constexpr int64_t longestAgentLifeSpan = 60;

String printedList(const std::vector<String>& texts) {
  String printed = u"[";
  for (size_t index = 0; index < texts.size(); ++index) {
    if (index > 0) printed += u", ";
    printed += u"\"" + texts[index] + u"\"";
  }
  return printed + u"]";
}

bool isImportableExtension(StringView extension) {
  for (size_t index = 0; index < importFileUTIRawValues.size(); ++index) {
    // The index is cast straight to the enum, so the values of ImportFileUTI must run from 0
    // without gaps, in step with the raw-value table.
    const auto extensions = platform::TypeRegistry::filenameExtensions(importFileUTIRawValues.rawValue(static_cast<ImportFileUTI>(index)));
    if (std::ranges::find(extensions, extension) != extensions.end()) return true;
  }
  return false;
}

}  // namespace

QVAppDelegate::QVAppDelegate(LibraryWindowPort& libraryWindow, std::function<void()> quit)
    : libraryWindow_(libraryWindow), quit_(std::move(quit)) {
  agentTimer_.setSingleShot(true);
  connect(&agentTimer_, &QTimer::timeout, this, [this] { quit_(); });
}

QVAppDelegate::~QVAppDelegate() = default;

void QVAppDelegate::applicationWillFinishLaunching(const std::vector<String>& arguments) {
  platform::Log::out(StringView(u"launchArguments = " + printedList(arguments)));
  const auto launchFlags = takeLaunchFlags(*platform::Pasteboard::named(launchFlagsPasteboardName));
  if (launchesAsAgent(arguments, launchFlags)) {
    platform::Log::out(StringView(u"Launch Mode: Agent"));
    // Sets the mode and arms the timer, but emits no didTransformToAgent, as that signal is left
    // to transformToAgent.
    makeInvisibleInDock();
  } else {
    platform::Log::out(StringView(u"Launch Mode: Standard"));
  }
  // Made before any workflow runs, so that users find where to put theirs; a failure is logged.
  DirectoryLocations::applicationSupportSubDirectory(u"Workflows");
  // The handler captures this object, so the observation is held in a member and given up in
  // applicationWillTerminate.
  terminateObservation_ = platform::DistributedNotificationCenter::defaultCenter()->addObserver(
      String(terminateAgentNotification), [this](const platform::Notification&) { sharedAgentTerminateRequest(); });
}

void QVAppDelegate::applicationWillTerminate() {
  QVPreferences::setInteger(QVPreferences::integerForKey(QVPrefKey::StatsLaunchCount) + 1,
                            QVPrefKey::StatsLaunchCount);
  terminateObservation_.reset();
  // Reads the window as it is now, so call this while the library window still has the visibility
  // to be remembered.
  QVPreferences::setBool(libraryWindow_.isVisible(), QVPrefKey::WindowShowMyCleaners);
}

bool QVAppDelegate::applicationShouldHandleReopen() {
  if (agentMode_) transformToStandardApp();
  return true;
}

bool QVAppDelegate::applicationShouldOpenUntitledFile() const { return !agentMode_; }

bool QVAppDelegate::applicationShouldTerminateAfterLastWindowClosed() const {
  return QVPreferences::boolForKey(QVPrefKey::AppQuitWhenLastWindowClosed);
}

bool QVAppDelegate::openFile(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  // The extension comes with its dot, so fewer than two characters means there is none or just a
  // dot; substr(1) drops the dot, and ".abc" is looked up as "abc".
  if (extension.size() < 2 || !isImportableExtension(fromUtf8(std::string_view(extension).substr(1)))) return false;
  libraryWindow_.importFiles({path});
  libraryWindow_.show();
  return true;
}

void QVAppDelegate::handleLaterLaunch(const std::vector<String>& arguments) {
  // A launch with the agent flag leaves the running instance in its present mode.
  if (std::ranges::find(arguments, agentModeFlag) == arguments.end()) applicationShouldHandleReopen();
}

void QVAppDelegate::makeInvisibleInDock() {
  // Must come before setAgentLifeSpan, which restarts the timer: with the flag still false the
  // timer would only be stopped, and the agent would never quit by itself.
  agentMode_ = true;
  setAgentLifeSpan(QVPreferences::integerForKey(QVPrefKey::QVAgentLifeSpan));
}

// One instance runs per user (SingleInstance.h), so there are no other instances to end.
void QVAppDelegate::makeVisibleInDock() {
  agentMode_ = false;
  // The check is optional; nothing happens until setSpecialDatesCheck has been given one.
  if (checkForSpecialDates_) checkForSpecialDates_();
}

void QVAppDelegate::transformToAgent() {
  platform::Log::out(StringView(u"Transform Mode: Agent"));
  makeInvisibleInDock();
  tickleAgentModeTimer();
  emit didTransformToAgent();
}

void QVAppDelegate::transformToStandardApp() {
  platform::Log::out(StringView(u"Transform Mode: Standard"));
  makeVisibleInDock();
  // The flag is already false here, so this only stops the timer and cancels the pending quit.
  tickleAgentModeTimer();
  emit didTransformToStandardApp();
}

void QVAppDelegate::setAgentLifeSpan(int64_t minutes) {
  // A stored 0 becomes 5 and 90 becomes 60, so an agent neither quits at once nor stays for hours
  // without a restart of its timer.
  agentLifeSpan_ = std::clamp(minutes, shortestAgentLifeSpan, longestAgentLifeSpan);
  tickleAgentModeTimer();
}

void QVAppDelegate::tickleAgentModeTimer() {
  agentTimer_.stop();
  // Starting counts the full span from now: with a life span of 5, a call after 4 minutes puts the
  // quit at minute 9.
  if (agentMode_) agentTimer_.start(std::chrono::minutes(agentLifeSpan_));
}

std::optional<std::chrono::milliseconds> QVAppDelegate::pendingAgentTimer() const {
  if (!agentTimer_.isActive()) return std::nullopt;
  // This is the whole interval the timer was started with, not the time left.
  return agentTimer_.intervalAsDuration();
}

void QVAppDelegate::sharedAgentTerminateRequest() {
  // The observation stays in place across mode changes, so the mode is tested when the notice
  // arrives.
  if (agentMode_) quit_();
}

}  // namespace qv::app
