// A clipboard manager for the end-to-end scripts: it owns CLIPBOARD_MANAGER on the display of
// $DISPLAY and answers a SAVE_TARGETS request the way the freedesktop convention asks, by fetching
// the clipboard's text, replying, and then keeping that text as the clipboard's new owner.
// Writes one line per step on standard output:
//   ready                          once it owns CLIPBOARD_MANAGER
//   save-targets NAME...           the targets a SAVE_TARGETS request listed (none: all)
//   saved TEXT                     the UTF8_STRING text it fetched and now serves
// Runs until it is killed.
#include "XcbDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace qv::test;

namespace {

// Gives an atom's name for the log line. An atom the server can't name comes back as "?", so one
// bad entry doesn't lose the rest of the list.
std::string atomName(xcb_atom_t value) {
  std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, value), nullptr), &std::free);
  if (!reply) return "?";
  // The name in the reply has no terminating zero, so its length has to be passed.
  return std::string(xcb_get_atom_name_name(reply.get()), static_cast<size_t>(xcb_get_atom_name_name_length(reply.get())));
}

// Reads a property of any type as raw bytes and removes it from the window once read to its end.
// The length argument counts 4-byte units, so 1 << 20 allows up to 4 MiB. A failed request and an
// empty property both give an empty string.
std::string propertyBytes(xcb_window_t window, xcb_atom_t property) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr),
      &std::free);
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// Ends a selection request. The fields copied from the request let the requestor match the answer
// to what it asked; `property` names where the result is, and XCB_ATOM_NONE means refusal.
void notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t event{};
  event.response_type = XCB_SELECTION_NOTIFY;
  event.time = request.time;
  event.requestor = request.requestor;
  event.selection = request.selection;
  event.target = request.target;
  event.property = property;
  xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

// Asks the clipboard's owner for its text and waits for the answer.
std::string fetchClipboardText(xcb_window_t window, xcb_atom_t clipboard, xcb_atom_t utf8, xcb_atom_t into) {
  xcb_convert_selection(connection, window, clipboard, utf8, into, XCB_CURRENT_TIME);
  xcb_flush(connection);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    // The top bit of response_type marks events sent by another client, as selection answers are,
    // so it is masked off before comparing.
    const bool answered = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
    // Taken out now because the event is freed on the next line.
    const xcb_atom_t property = answered ? reinterpret_cast<xcb_selection_notify_event_t*>(event)->property : xcb_atom_t{XCB_ATOM_NONE};
    std::free(event);
    // A refusal gives empty text, the same result as an empty clipboard.
    if (answered) return property == XCB_ATOM_NONE ? std::string() : propertyBytes(window, into);
  }
  return {};
}

}  // namespace

int main() {
  const xcb_screen_t* screen = connectToDisplay("FakeClipboardManager");
  if (screen == nullptr) return 1;
  const xcb_window_t window = xcb_generate_id(connection);
  // Never mapped: the window exists to own selections and to receive the fetched text as a
  // property.
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t manager = atom("CLIPBOARD_MANAGER"), saveTargets = atom("SAVE_TARGETS"), clipboard = atom("CLIPBOARD"),
                   targets = atom("TARGETS"), utf8 = atom("UTF8_STRING"), saved = atom("QV_SAVED");
  xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
  xcb_flush(connection);
  std::printf("ready\n");
  std::fflush(stdout);

  // Kept across requests: each save replaces it, and later UTF8_STRING requests are answered from
  // it.
  std::string text;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
      const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
      if (request.selection == manager && request.target == saveTargets) {
        std::string line = "save-targets";
        if (request.property != XCB_ATOM_NONE) {
          const std::string listed = propertyBytes(request.requestor, request.property);
          // Each atom takes four bytes, so a 12-byte property yields three names; leftover bytes
          // short of a full atom are ignored.
          for (size_t at = 0; at + 4 <= listed.size(); at += 4)
            line += " " + atomName(*reinterpret_cast<const xcb_atom_t*>(listed.data() + at));
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        // Fetched before the reply, since the clipboard's owner may exit as soon as it hears the
        // save is done. It must also come before taking CLIPBOARD: as owner, this process would be
        // sent its own request, which the waiting loop discards.
        text = fetchClipboardText(window, clipboard, utf8, saved);
        std::printf("saved %s\n", text.c_str());
        std::fflush(stdout);
        // SAVE_TARGETS returns no data, but a reply of XCB_ATOM_NONE would read as refusal, so the
        // target's own atom stands in when the request named no property.
        notify(request, request.property == XCB_ATOM_NONE ? saveTargets : request.property);
        xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
        xcb_flush(connection);
      } else if (request.selection == clipboard && request.target == targets) {
        const xcb_atom_t offered[] = {targets, utf8};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32, 2, offered);
        // Sent after the property is written, because the requestor reads it on receiving this
        // event.
        notify(request, request.property);
      } else if (request.selection == clipboard && request.target == utf8) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, utf8, 8,
                            static_cast<uint32_t>(text.size()), text.data());
        notify(request, request.property);
      } else {
        // Other targets and selections are refused explicitly, so the requestor isn't left
        // waiting.
        notify(request, XCB_ATOM_NONE);
      }
    }
    std::free(event);
  }
  return 0;
}
