#include "ui_platform/X11ActiveWindow.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if defined(QV_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#endif

namespace qv::ui {

#if defined(QV_HAVE_XCB) && QT_CONFIG(xcb)
namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

struct Display {
  xcb_connection_t* connection;
  xcb_window_t root;
};

// The application's own connection. Its first screen's root is the one: an X display with more
// than one screen is no longer met in practice, and Qt itself shows windows on one.
Result<Display> applicationDisplay() {
  // The offscreen platform answers for X11 too, with no connection or one its windows are not on.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (QGuiApplication::platformName() != QLatin1String("xcb") || connection == nullptr)
    return Error{"not on X11: the window system is " + QGuiApplication::platformName().toStdString()};
  return Display{connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root};
}

xcb_atom_t atom(const Display& display, std::string_view name) {
  const ReplyPointer<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(display.connection,
                            xcb_intern_atom(display.connection, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The root window's property as 32-bit values; empty when it is missing or of another type.
std::vector<uint32_t> rootValues(const Display& display, xcb_atom_t property, xcb_atom_t type) {
  const ReplyPointer<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(display.connection, xcb_get_property(display.connection, 0, display.root, property, type, 0, 4096),
                             nullptr),
      &std::free);
  if (!reply || reply->type != type || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<uint32_t>(values, values + reply->value_len);
}

}  // namespace

Result<X11ActiveWindow> X11ActiveWindow::current() {
  const Result<Display> display = applicationDisplay();
  if (!display) return display.error();
  const xcb_atom_t activeWindow = atom(*display, "_NET_ACTIVE_WINDOW");
  const std::vector<uint32_t> supported = rootValues(*display, atom(*display, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  if (std::find(supported.begin(), supported.end(), activeWindow) == supported.end())
    return Error{"the window manager does not support _NET_ACTIVE_WINDOW"};
  const std::vector<uint32_t> active = rootValues(*display, activeWindow, XCB_ATOM_WINDOW);
  if (active.empty() || active.front() == XCB_WINDOW_NONE) return Error{"no window is active"};
  return X11ActiveWindow(active.front());
}

Result<void> X11ActiveWindow::activate() const {
  const Result<Display> display = applicationDisplay();
  if (!display) return display.error();
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window_;
  request.type = atom(*display, "_NET_ACTIVE_WINDOW");
  request.data.data32[0] = 2;  // source indication: a pager
  request.data.data32[1] = XCB_CURRENT_TIME;
  request.data.data32[2] = XCB_WINDOW_NONE;  // none of ours stays active
  xcb_send_event(display->connection, 0, display->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(display->connection);
  return {};
}

#else

Result<X11ActiveWindow> X11ActiveWindow::current() { return Error{"built without xcb: the active window is not known"}; }

Result<void> X11ActiveWindow::activate() const { return Error{"built without xcb: no window can be activated"}; }

#endif

}  // namespace qv::ui
