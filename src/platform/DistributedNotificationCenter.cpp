/*
 * Sends names as D-Bus signals and hands the ones that arrive to a local NotificationCenter.
 * connect opens the bus and subscribes; post emits on that connection; an arriving signal waits in
 * GLib's main context until a loop or dispatchPending runs it, and then signalArrived posts it to
 * the observers. A centre whose connection_ is null has no bus, and post returns at once.
 */
#include "platform/DistributedNotificationCenter.h"

#include <gio/gio.h>

#include <cstdlib>

#include "platform/PlatformServices.h"

namespace qv::platform {

namespace {

// Both connect and post use these three names; a centre hears another only when all of them agree.
constexpr const char* ObjectPath = "/com/quorvane/Notices";
constexpr const char* InterfaceName = "com.quorvane.Notices";
constexpr const char* SignalName = "Posted";

// What a queued signal reaches: the observers while the centre lives, nothing after.
using ObserversLink = std::weak_ptr<NotificationCenter>;

void signalArrived(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                   gpointer userData) {
  // The lock keeps the observers alive through the call, even if one of them releases the centre.
  // The type is checked before unpacking because other processes may send this signal with other
  // arguments. "&s" only borrows the string from the parameters.
  const std::shared_ptr<NotificationCenter> observers = static_cast<ObserversLink*>(userData)->lock();
  if (!observers || !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(s)"))) return;
  const gchar* name = nullptr;
  g_variant_get(parameters, "(&s)", &name);
  observers->post(fromUtf8(name));
}

}  // namespace

struct DistributedNotificationCenter::Connection {
  GDBusConnection* bus = nullptr;
  guint subscription = 0;

  ~Connection() {
    // Signals already queued on the main context find the link expired; the link itself is freed
    // by the subscription's destroy notice once GLib is done with it.
    g_dbus_connection_signal_unsubscribe(bus, subscription);
    g_object_unref(bus);
  }
};

std::shared_ptr<DistributedNotificationCenter> DistributedNotificationCenter::defaultCenter() {
  return platformServices().made(&PlatformServices::distributedCenter, [] {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return connect(address != nullptr ? address : "");
  });
}

std::shared_ptr<DistributedNotificationCenter> DistributedNotificationCenter::connect(const std::string& address) {
  std::shared_ptr<DistributedNotificationCenter> center(new DistributedNotificationCenter);
  if (address.empty()) return center;
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return center;
  }
  // With this on, GLib would end the process when the bus closes the connection.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  auto connection = std::make_unique<Connection>();
  connection->bus = bus;
  // No sender is named, so this process's own posts arrive too. GLib owns the link from here on;
  // being weak, it does not keep the observers alive.
  connection->subscription = g_dbus_connection_signal_subscribe(
      bus, nullptr, InterfaceName, SignalName, ObjectPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE, signalArrived,
      new ObserversLink(center->observers_), [](gpointer link) { delete static_cast<ObserversLink*>(link); });
  center->connection_ = std::move(connection);
  return center;
}

// Defined here, where Connection is complete. observers_ is declared last and so destroyed first:
// the link has expired before Connection unsubscribes.
DistributedNotificationCenter::~DistributedNotificationCenter() = default;

void DistributedNotificationCenter::post(StringView name) {
  if (!connection_) return;
  const std::string utf8 = toUtf8(name);
  GError* error = nullptr;
  // A bus that went away takes the notice with it, quietly, as when there is none.
  if (g_dbus_connection_emit_signal(connection_->bus, nullptr, ObjectPath, InterfaceName, SignalName,
                                    g_variant_new("(s)", utf8.c_str()), &error)) {
    // Emitting only queues the signal; without the flush, a process that exits right after posting
    // could lose it.
    g_dbus_connection_flush_sync(connection_->bus, nullptr, nullptr);
  }
  g_clear_error(&error);
}

bool DistributedNotificationCenter::dispatchPending() {
  bool handled = false;
  while (g_main_context_iteration(nullptr, FALSE)) handled = true;
  return handled;
}

}  // namespace qv::platform
