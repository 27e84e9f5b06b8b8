// User notifications: deliver a notification to the desktop, list the ones this process delivered
// that are still shown, and remove them by identifier.
//
// The default centre speaks the freedesktop notification protocol over the D-Bus session bus
// (libnotify, loaded by the first delivery). Without a session bus, the library or a notification
// server it logs one line to the system log and does nothing else: delivering shows nothing and the delivered list stays empty. The list holds
// what this process delivered and has not removed; a notification that the user closed stays in it.
// Tests install an in-memory centre, which needs no bus.
//
// Thread-safe: any thread may deliver, list and remove.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/String.h"

namespace qv::platform {

struct UserNotification {
  String identifier;
  String title;
  String informativeText;
  String actionButtonTitle;
  std::chrono::system_clock::time_point deliveryDate;
};

class UserNotificationCenter {
 public:
  virtual ~UserNotificationCenter() = default;

  // Shows `notification`; one with the identifier of a delivered one replaces it.
  virtual void deliverNotification(const UserNotification& notification) = 0;
  // The delivered notifications, in delivery order.
  virtual std::vector<UserNotification> deliveredNotifications() const = 0;
  // Takes the delivered notification `identifier` off the screen; none such: nothing happens.
  virtual void removeDeliveredNotification(const String& identifier) = 0;

  // The process-wide centre: the desktop one unless a test installed another.
  static std::shared_ptr<UserNotificationCenter> defaultUserNotificationCenter();
  // Installs `center` as the process-wide centre; nullptr restores the desktop one.
  static void setDefaultUserNotificationCenter(std::shared_ptr<UserNotificationCenter> center);
};

// A centre that only remembers: what tests install.
class InMemoryUserNotificationCenter : public UserNotificationCenter {
 public:
  void deliverNotification(const UserNotification& notification) override;
  std::vector<UserNotification> deliveredNotifications() const override;
  void removeDeliveredNotification(const String& identifier) override;

 private:
  mutable std::mutex mutex_;
  std::vector<UserNotification> delivered_;
};

}  // namespace qv::platform
