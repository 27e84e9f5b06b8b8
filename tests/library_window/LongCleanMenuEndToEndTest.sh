#!/usr/bin/env bash
# Opens the Clean menu of quorvane-app over a library of 250 cleaners on a virtual X display, as a
# user would, and checks that the menu is one column that scrolls within the screen rather than a
# wall of columns.
# Usage: LongCleanMenuEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool, xwininfo or python3.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool xwininfo python3
qv_on_virtual_display 60 "$0" "$@"
qv_private_home cleanmenu

# The library of 250 empty cleaners; no clipboard workspace, so an untitled editor window opens.
mkdir -p "$XDG_DATA_HOME/Quorvane/quorvane9.quorvane9data" "$XDG_CONFIG_HOME/quorvane9"
python3 - "$XDG_DATA_HOME/Quorvane/quorvane9.quorvane9data/main0090.quorvane9Lib" \
  "$XDG_CONFIG_HOME/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import datetime, plistlib, sys, uuid
cleaners = {}
for number in range(1, 251):
    key = str(uuid.UUID(int=number)).upper()
    cleaners[key] = {"fileVersion": 6, "version": 6, "min-required": "9.0",
                     "properties": {"author": "", "comment": "", "version": ""}, "uuid": key,
                     "name": "Cleaner %d" % number, "lastModified": datetime.datetime(2026, 1, 2), "revision": 1,
                     "datatype": "cleaner", "actionList": []}
plistlib.dump({"version": 2, "min_required": "9.0", "contents": {"cleaners": cleaners, "groups": {}}},
              open(sys.argv[1], "wb"), fmt=plistlib.FMT_BINARY)
plistlib.dump({"AppClipWorkspaceFormat": 99}, open(sys.argv[2], "wb"))
PY
[ "$("$bin/quorvane" cleaners | grep -c $'\tCleaner ')" -eq 250 ] || fail "the library of 250 cleaners did not load"

qv_start_on_untitled "$bin"
xdotool key --clearmodifiers alt+c  # the Clean menu
sleep 1.5
screen_height=$(xwininfo -root | sed -n 's/^ *Height: //p')
# The menu: the application's unnamed top-level window taller than a few items.
read -r width height < <(xwininfo -root -children | sed -n 's/^ *0x[0-9a-f]* "quorvane-app": ("quorvane-app" "quorvane-app")  \([0-9]*\)x\([0-9]*\)+.*/\1 \2/p' |
                         awk '$2 > 200 { print; exit }')
[ -n "${width:-}" ] || fail "the Clean menu did not open"
[ "$height" -le "$screen_height" ] || fail "the Clean menu is taller than the screen ($height px)"
[ "$width" -lt 600 ] || fail "the Clean menu spreads over columns ($width px wide)"
echo "passed"
