#!/usr/bin/env bash
# Drags an action row of the cleaner editor above the one before it with the mouse of a virtual X
# display, as a user would: press on the second row's title, move the pointer up in small steps
# (over the first row's fields) to the gap above the first row, release. The application then
# quits, and the library file must hold the two actions in their new order.
# Usage: ActionListDragEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool or python3.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool python3
qv_on_virtual_display 60 "$0" "$@"
qv_private_home actiondrag

# The cleaner "Drag Test": [Title Case, Wrap Lines]; no clipboard workspace, so an untitled editor
# window opens.
library_file="$XDG_DATA_HOME/Quorvane/quorvane9.quorvane9data/main0090.quorvane9Lib"
mkdir -p "$(dirname "$library_file")" "$XDG_CONFIG_HOME/quorvane9"
python3 - "$library_file" "$XDG_CONFIG_HOME/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import datetime, plistlib, sys
def action(identifier, parameters):
    return {"identifier": identifier, "enabled": True, "height": 0.0, "parameters": parameters,
            "show_children": True, "show_details": True}
key = "00000000-0000-0000-0000-0000000000D1"
actions = [action("cleaner.actions", {}),
           action("text.titlecase", {"handle_vscase": 0, "small_words_append": 1, "small_words_list": "",
                                     "special_words_append": 1, "special_words_list": ""}),
           action("text.wrap", {"wrap_amount": 65}),
           action("endlist", {})]
cleaner = {"fileVersion": 6, "version": 6, "min-required": "9.0", "properties": {"author": "", "comment": "", "version": ""},
           "uuid": key, "name": "Drag Test", "lastModified": datetime.datetime(2026, 1, 2), "revision": 1,
           "datatype": "cleaner", "actionList": actions}
plistlib.dump({"version": 2, "min_required": "9.0", "contents": {"cleaners": {key: cleaner}, "groups": {}}},
              open(sys.argv[1], "wb"), fmt=plistlib.FMT_BINARY)
plistlib.dump({"AppClipWorkspaceFormat": 99}, open(sys.argv[2], "wb"))
PY
actions_in_file() {
  python3 - "$library_file" <<'PY'
import plistlib, sys
cleaner = next(iter(plistlib.load(open(sys.argv[1], "rb"))["contents"]["cleaners"].values()))
print(" ".join(action["identifier"] for action in cleaner["actionList"]))
PY
}

qv_start_on_untitled "$bin"
qv_open_my_library
xdotool mousemove --window "$library" 60 226 click 1  # the outline's Drag Test
sleep 2  # the page is laid out, also on a loaded machine

# The display has no window manager: the window stays at its place, and the drag runs in the
# application alone.
xdotool mousemove --window "$library" 286 262  # the title of the second row, Wrap Lines
sleep 0.3
xdotool mousedown 1
sleep 0.5
for y in $(seq 258 -6 82); do
  xdotool mousemove --window "$library" 288 "$y"
  sleep 0.1
done
sleep 0.5  # in the gap above the first row, Title Case
xdotool mouseup 1
sleep 1.5

kill -TERM "$app"
wait "$app" || fail "SIGTERM ended the application with status $?"
app=""
order=$(actions_in_file)
[ "$order" = "cleaner.actions text.wrap text.titlecase endlist" ] || fail "the drag left the actions as: $order"
echo "passed"
