// AppUpdateChecks starts the user-initiated update checks; the application's update checker
// implements it. Main thread only.
#pragma once

namespace qv::app {

class AppUpdateChecks {
 public:
  virtual ~AppUpdateChecks() = default;
  virtual void checkForUpdates() = 0;
  virtual void checkForBetaUpdates() = 0;
};

}  // namespace qv::app
