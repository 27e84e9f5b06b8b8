/*
 * Delivers, lists and removes notifications, either through libnotify or purely in memory. The
 * desktop centre does its setup in available(), on the first delivery, and remembers the outcome;
 * when setup fails, deliveries return before anything is recorded. Each recorded entry pairs the
 * notification with its libnotify object, and the identifier decides whether a delivery updates an
 * entry or adds one. In both centres a mutex covers the whole of each operation, and listing
 * returns a copy.
 */
#include "platform/UserNotifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/SharedLibrary.h"

namespace qv::platform {

namespace {

// The functions of libnotify the centre uses, taken from the installed library on first use, so
// that a process that shows no notification never loads it (nor the image libraries it brings).
struct Libnotify {
  static constexpr const char* FileName = "libnotify.so.4";

  // The pointer types come from the library's header through decltype, so calls are checked
  // against the real signatures although the functions are looked up at run time.
  decltype(::notify_init)* init = nullptr;
  decltype(::notify_get_server_info)* getServerInfo = nullptr;
  decltype(::notify_notification_new)* notificationNew = nullptr;
  decltype(::notify_notification_update)* notificationUpdate = nullptr;
  decltype(::notify_notification_show)* notificationShow = nullptr;
  decltype(::notify_notification_close)* notificationClose = nullptr;

  static Result<Libnotify> open() {
    Result<SharedLibrary> library = SharedLibrary::open(FileName);
    if (!library) return library.error();
    Libnotify table;
    // All six lookups run while the list is built, before the loop looks at the first result. A
    // table is returned only if every one succeeded, so callers need not test single pointers.
    for (Result<void> found : {library.value().resolve(table.init, "notify_init"),
                               library.value().resolve(table.getServerInfo, "notify_get_server_info"),
                               library.value().resolve(table.notificationNew, "notify_notification_new"),
                               library.value().resolve(table.notificationUpdate, "notify_notification_update"),
                               library.value().resolve(table.notificationShow, "notify_notification_show"),
                               library.value().resolve(table.notificationClose, "notify_notification_close")}) {
      if (!found) return found.error();
    }
    return table;
  }
};

// The desktop centre. Each delivered notification keeps its libnotify object, so removing it can
// close exactly that one on the server.
class DesktopUserNotificationCenter : public UserNotificationCenter {
 public:
  // Each entry owns one reference to its object, and Entry has no destructor to drop it. Nothing
  // is closed here, so no request to take notifications off the screen is sent.
  ~DesktopUserNotificationCenter() override {
    for (auto& entry : delivered_) g_object_unref(entry.handle);
  }

  void deliverNotification(const UserNotification& notification) override {
    std::lock_guard lock(mutex_);
    if (!available()) return;
    const std::string summary = toUtf8(notification.title);
    const std::string body = toUtf8(notification.informativeText);
    auto existing = find(notification.identifier);
    NotifyNotification* handle = nullptr;
    if (existing != delivered_.end()) {
      // The same object is used again, so the server replaces what it shows instead of adding a
      // second notification, and the entry keeps its place in the list.
      handle = existing->handle;
      notify_->notificationUpdate(handle, summary.c_str(), body.c_str(), nullptr);
      existing->notification = notification;
    } else {
      handle = notify_->notificationNew(summary.c_str(), body.c_str(), nullptr);
      delivered_.push_back({notification, handle});
    }
    // Must start as null, as GLib requires; when the call fails and sets it, the error belongs to
    // this method, which frees it after logging.
    GError* error = nullptr;
    if (!notify_->notificationShow(handle, &error)) {
      Log::system("User notification not shown: " + std::string(error ? error->message : "unknown error"));
      if (error) g_error_free(error);
    }
  }

  std::vector<UserNotification> deliveredNotifications() const override {
    std::lock_guard lock(mutex_);
    std::vector<UserNotification> result;
    for (const auto& entry : delivered_) result.push_back(entry.notification);
    return result;
  }

  void removeDeliveredNotification(const String& identifier) override {
    std::lock_guard lock(mutex_);
    auto entry = find(identifier);
    if (entry == delivered_.end()) return;
    // notify_ is certain to be set here: an entry exists only after available() has succeeded. The
    // close must come before the unref, which may destroy the object.
    notify_->notificationClose(entry->handle, nullptr);
    g_object_unref(entry->handle);
    delivered_.erase(entry);
  }

 private:
  struct Entry {
    UserNotification notification;
    NotifyNotification* handle;
  };

  // Loads libnotify and connects on first use; false (with one log line) when the library, the bus
  // or a server to talk to is missing.
  bool available() {
    if (checked_) return available_;
    // Set before the attempt, so that every early return below is final too: later deliveries
    // neither try again nor log again.
    checked_ = true;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty variable counts as unset. Testing it first spares a process without a session bus
    // the loading of the library.
    if (!bus || !*bus) {
      Log::system("User notifications are off: no session bus or notification server");
      return false;
    }
    Result<Libnotify> library = Libnotify::open();
    if (!library) {
      Log::system("User notifications are off: " + library.error().message);
      return false;
    }
    notify_ = library.value();
    if (notify_->init("Quorvane")) {
      // Asking for the server's details serves only to find out whether one answers; the texts are
      // freed unread. They start as null because g_free accepts null, so the clean-up also holds
      // when the call fails and fills in nothing.
      char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocolVersion = nullptr;
      available_ = notify_->getServerInfo(&name, &vendor, &version, &protocolVersion);
      g_free(name), g_free(vendor), g_free(version), g_free(protocolVersion);
    }
    if (!available_) Log::system("User notifications are off: no session bus or notification server");
    return available_;
  }

  // Callers must hold mutex_, and the iterator is good only until the next push_back or erase.
  // There is at most one match, since a delivery adds an entry only when this finds none.
  std::vector<Entry>::iterator find(const String& identifier) {
    return std::find_if(delivered_.begin(), delivered_.end(),
                        [&](const Entry& entry) { return entry.notification.identifier == identifier; });
  }

  // Mutable so that the const listing can lock it. It also guards checked_, available_ and
  // notify_, which the first delivery sets.
  mutable std::mutex mutex_;
  std::vector<Entry> delivered_;
  bool checked_ = false;
  bool available_ = false;
  std::optional<Libnotify> notify_;  // set once available() has loaded it
};

}  // namespace

std::shared_ptr<UserNotificationCenter> UserNotificationCenter::defaultUserNotificationCenter() {
  // Making the centre touches neither the bus nor the library; that waits for a delivery.
  return platformServices().made(&PlatformServices::userNotifications,
                                 [] { return std::make_shared<DesktopUserNotificationCenter>(); });
}

void UserNotificationCenter::setDefaultUserNotificationCenter(std::shared_ptr<UserNotificationCenter> center) {
  // Code that already holds the previous centre keeps it alive through its own shared_ptr.
  platformServices().userNotifications = std::move(center);
}

void InMemoryUserNotificationCenter::deliverNotification(const UserNotification& notification) {
  std::lock_guard lock(mutex_);
  // Matches by identifier alone, as the desktop centre does, so a repeated delivery overwrites the
  // earlier one where it stands.
  auto existing = std::find_if(delivered_.begin(), delivered_.end(), [&](const UserNotification& shown) {
    return shown.identifier == notification.identifier;
  });
  if (existing != delivered_.end())
    *existing = notification;
  else
    delivered_.push_back(notification);
}

std::vector<UserNotification> InMemoryUserNotificationCenter::deliveredNotifications() const {
  std::lock_guard lock(mutex_);
  return delivered_;
}

void InMemoryUserNotificationCenter::removeDeliveredNotification(const String& identifier) {
  std::lock_guard lock(mutex_);
  // An unknown identifier matches nothing and leaves the list as it was.
  std::erase_if(delivered_, [&](const UserNotification& shown) { return shown.identifier == identifier; });
}

}  // namespace qv::platform
