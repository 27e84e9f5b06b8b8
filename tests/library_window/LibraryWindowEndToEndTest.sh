#!/usr/bin/env bash
# Drives the library window of quorvane-app on a virtual X display from outside, as a user would:
# a group and a cleaner are made through the start page's sheets, an action is added to the
# cleaner from the palette, and the application quits; the tool then lists and runs the new
# cleaner. The cleaner is exported as a cleaner file through the export page, and that file, opened
# with quorvane-app in a fresh library, is imported through the import page.
# Usage: LibraryWindowEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool or python3.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool python3
qv_on_virtual_display 120 "$0" "$@"
qv_private_home library
mkdir -p "$root/out"

# No clipboard workspace: the application starts with an untitled editor window.
no_workspace() {
  mkdir -p "$XDG_CONFIG_HOME/quorvane9"
  python3 - "$XDG_CONFIG_HOME/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import plistlib, sys
plistlib.dump({"AppClipWorkspaceFormat": 99}, open(sys.argv[1], "wb"))
PY
}
# Clicks at x, y of the window; the display has no window manager, so windows keep their places.
click() { xdotool mousemove --window "$1" "$2" "$3" click --repeat "${4:-1}" --delay 80 1; sleep 0.7; }
# Types `name` into the name field of the sheet titled `title`, and confirms with Return.
name_in_sheet() {
  local sheet x y
  sheet=$(qv_window_named "^$1\$")
  [ -n "$sheet" ] || fail "no sheet '$1'"
  eval "$(xdotool getwindowgeometry --shell "$sheet")"
  x=$((X + 200)) y=$((Y + 41))
  xdotool mousemove "$x" "$y" click 1
  sleep 0.2
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
  sleep 1
}

no_workspace
qv_start_on_untitled "$bin"
qv_open_my_library

click "$library" 538 257  # the start page's New Group...
name_in_sheet "New Group" "Trip Group"
click "$library" 35 118  # the outline's Start
click "$library" 306 257  # New Cleaner...
name_in_sheet "New Cleaner" "Trip Titles"
click "$library" 736 253 2  # double-click Title Case in the palette
qv_quit_with_sigterm

"$bin/quorvane" cleaners | grep -q $'\tTrip Titles$' || fail "the tool does not list the new cleaner"
cleaned=$(printf 'a trip to the sea\n' | "$bin/quorvane" clean -c "Trip Titles")
[ "$cleaned" = "A Trip to the Sea" ] || fail "the new cleaner made '$cleaned'"
python3 - "$XDG_DATA_HOME/Quorvane/quorvane9.quorvane9data/main0090.quorvane9Lib" <<'PY' || fail "the new group is not in the library"
import plistlib, sys
groups = plistlib.load(open(sys.argv[1], "rb"))["contents"]["groups"]
sys.exit(0 if any(g.get("name") == "Trip Group" for g in groups.values()) else 1)
PY

# Export the cleaner through the export page.
qv_start_on_untitled "$bin"
qv_open_my_library
click "$library" 40 154  # Export
click "$library" 274 232  # the custom cleaner's row, below the group
click "$library" 899 572  # Export...
dialog=$(qv_window_named '^Save cleaner to export\.$')
[ -n "$dialog" ] || fail "Export... asked for no file"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 300)) $((Y + HEIGHT - 50)) click 1  # its file name field
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 10 "$root/out/Trip.quorvane9cleaner"
xdotool key Return
for _ in $(seq 50); do [ -s "$root/out/Trip.quorvane9cleaner" ] && break; sleep 0.1; done
[ -s "$root/out/Trip.quorvane9cleaner" ] || fail "the export wrote no cleaner file"
qv_quit_with_sigterm

# A fresh library imports the file through the import page it opens on.
mv "$XDG_DATA_HOME" "$root/first-data"
rm -rf "$XDG_CONFIG_HOME" && no_workspace
"$bin/quorvane-app" "$root/out/Trip.quorvane9cleaner" >"$root/app.log" 2>&1 &
app=$!
library=$(qv_window_named '^My Library$')
[ -n "$library" ] || fail "opening a cleaner file showed no library window"
sleep 1
xdotool windowraise "$library"
sleep 0.3
click "$library" 899 572  # the import page's Import
qv_quit_with_sigterm
"$bin/quorvane" cleaners | grep -q $'\tTrip Titles$' || fail "the fresh library did not import the cleaner"
cleaned=$(printf 'a trip to the sea\n' | "$bin/quorvane" clean -c "Trip Titles")
[ "$cleaned" = "A Trip to the Sea" ] || fail "the imported cleaner made '$cleaned'"
echo "passed"
