// DistributedNotificationCenter carries notices by name between the processes of the user's
// session: a post here reaches the observers of every process with a centre on the same bus, this
// one included. Notices travel as D-Bus signals on the session bus (path "/com/quorvane/Notices",
// interface "com.quorvane.Notices", member "Posted", one string argument: the name); they carry no
// object and no user information.
//
// What callers may rely on:
//  - Without a bus (DBUS_SESSION_BUS_ADDRESS unset, or a bus that cannot be reached) the centre is
//    a quiet no-op: posts go nowhere, observers are never called, nothing is logged.
//  - `post` has sent the notice when it returns (delivered immediately, not coalesced).
//  - Arrived notices are delivered to observers by `dispatchPending` or by any loop that runs
//    GLib's default main context (Qt's event loop on Linux does), on that thread, in arrival order.
//    An observer sees the notice's name in Notification::name; its object is null.
//  - Observations behave as those of the local centre (NotificationCenter.h), and a notice still
//    queued when the centre goes is dropped.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/NotificationCenter.h"

namespace qv::platform {

class DistributedNotificationCenter {
 public:
  // The process's centre, on the session bus of DBUS_SESSION_BUS_ADDRESS (PlatformServices).
  static std::shared_ptr<DistributedNotificationCenter> defaultCenter();
  // A centre on its own connection to the bus at `address` (D-Bus address syntax); a centre
  // without a bus when `address` is empty or the bus cannot be reached.
  static std::shared_ptr<DistributedNotificationCenter> connect(const std::string& address);

  ~DistributedNotificationCenter();
  DistributedNotificationCenter(const DistributedNotificationCenter&) = delete;
  DistributedNotificationCenter& operator=(const DistributedNotificationCenter&) = delete;

  bool isConnected() const { return connection_ != nullptr; }

  void post(StringView name);
  // Observes the notices named `name` (every notice when empty) from any process.
  [[nodiscard]] NotificationCenter::Observation addObserver(String name, NotificationCenter::Observer observer) {
    return observers_->addObserver(std::move(name), std::move(observer));
  }
  // Delivers the notices that have arrived, without waiting for more; answers whether any
  // event of the default main context was handled.
  bool dispatchPending();

 private:
  struct Connection;
  DistributedNotificationCenter() = default;

  std::unique_ptr<Connection> connection_;
  std::shared_ptr<NotificationCenter> observers_ = std::make_shared<NotificationCenter>();
};

}  // namespace qv::platform
