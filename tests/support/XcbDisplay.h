// What the X stand-ins of the end-to-end scripts (FakeWindowManager, FakeClipboardManager) share:
// one connection to the display of $DISPLAY, and atoms by name on it.
#pragma once

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qv::test {

// The connection `atom` and the programs' own calls use; made by connectToDisplay.
inline xcb_connection_t* connection = nullptr;

// The screen of $DISPLAY, or none (after a line on standard error naming `program`).
inline const xcb_screen_t* connectToDisplay(const char* program) {
  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "%s: no display\n", program);
    return nullptr;
  }
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

inline xcb_atom_t atom(const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace qv::test
