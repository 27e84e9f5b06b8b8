// Just enough of a window manager for the end-to-end scripts, on the display of $DISPLAY: it lists
// _NET_ACTIVE_WINDOW in the root window's _NET_SUPPORTED, shows one window of its own standing for
// another application ("Other Application", made active at start), and answers every
// _NET_ACTIVE_WINDOW request by giving the window the keyboard and naming it in the root's
// _NET_ACTIVE_WINDOW. Windows are mapped and configured as they ask, and not decorated.
// Writes one line per step on standard output, windows in decimal as xdotool writes them:
//   ready WINDOW               its own window, now active
//   activate WINDOW SOURCE     a request: the window and its source indication (1 application,
//                              2 pager)
// Runs until it is killed.
#include "XcbDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace qv::test;

namespace {

xcb_window_t root = XCB_WINDOW_NONE;

void activate(xcb_window_t window, xcb_atom_t activeWindow) {
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, activeWindow, XCB_ATOM_WINDOW, 32, 1, &window);
  xcb_flush(connection);
}

// Values go in the order of their bits in the mask.
void configureAsAsked(const xcb_configure_request_event_t& request) {
  const uint32_t asked[] = {static_cast<uint32_t>(request.x), static_cast<uint32_t>(request.y), request.width,
                            request.height, request.border_width, request.sibling, request.stack_mode};
  uint32_t values[7];
  int count = 0;
  for (int bit = 0; bit < 7; ++bit)
    if (request.value_mask & (1u << bit)) values[count++] = asked[bit];
  xcb_configure_window(connection, request.window, request.value_mask, values);
  xcb_flush(connection);
}

}  // namespace

int main() {
  const xcb_screen_t* screen = connectToDisplay("FakeWindowManager");
  if (screen == nullptr) return 1;
  root = screen->root;
  const xcb_atom_t activeWindow = atom("_NET_ACTIVE_WINDOW"), supported = atom("_NET_SUPPORTED"),
                   check = atom("_NET_SUPPORTING_WM_CHECK"), wmName = atom("_NET_WM_NAME"), utf8 = atom("UTF8_STRING");

  const xcb_window_t other = xcb_generate_id(connection);
  const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, other, root, 0, 0, 240, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  const std::string title = "Other Application";
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, other, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(title.size()), title.data());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, other, wmName, utf8, 8, static_cast<uint32_t>(title.size()),
                      title.data());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, other, check, XCB_ATOM_WINDOW, 32, 1, &other);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, check, XCB_ATOM_WINDOW, 32, 1, &other);
  const xcb_atom_t supports[] = {supported, activeWindow, check};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, 3, supports);
  // Requests to a window manager come with the substructure-redirect mask, so a request without
  // it is not seen here, as a real one would not see it.
  const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
  xcb_map_window(connection, other);
  xcb_flush(connection);

  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const uint8_t type = event->response_type & 0x7f;
    const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
    if (type == XCB_MAP_NOTIFY && mapped->event == other) {
      activate(other, activeWindow);
      std::printf("ready %u\n", other);
      std::fflush(stdout);
    } else if (type == XCB_MAP_REQUEST) {
      xcb_map_window(connection, reinterpret_cast<xcb_map_request_event_t*>(event)->window);
      xcb_flush(connection);
    } else if (type == XCB_CONFIGURE_REQUEST) {
      configureAsAsked(*reinterpret_cast<xcb_configure_request_event_t*>(event));
    } else if (type == XCB_CLIENT_MESSAGE) {
      const auto* request = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (request->type == activeWindow && request->format == 32) {
        std::printf("activate %u %u\n", request->window, request->data.data32[0]);
        std::fflush(stdout);
        activate(request->window, activeWindow);
      }
    }
    std::free(event);
  }
  return 0;
}
