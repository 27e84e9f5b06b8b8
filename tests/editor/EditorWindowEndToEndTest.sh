#!/usr/bin/env bash
# Drives an editor window of quorvane-app on a virtual X display from outside, as a user would:
#  - at its default size the window gives the text the width less a narrower sidebar (measured on a
#    dump of the window, which is also kept as build/screenshots/EditorWindowEndToEnd.png), and so
#    does the clipboard workspace (ClipboardWorkspaceEndToEnd.png), which opens with the keyboard
#    in its text;
#  - after a clean chosen from the Clean menu with the keyboard, Select All and Copy act on the text;
#  - Save As (Ctrl+Shift+S) starts in the document's folder: a bare name typed there lands beside it;
#  - a Latin-1 file opened with the default encoding is refused with a message that says how to open it.
# Usage: EditorWindowEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool, xclip,
# xwd or python3.
set -u
build="$1"
bin="$build/bin"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool xclip xwd python3
qv_on_virtual_display 90 "$0" "$@"
qv_private_home editorwindow
mkdir -p "$root/docs"

# No clipboard workspace: the document's window is the only one.
mkdir -p "$root/config/quorvane9"
python3 - "$root/config/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import plistlib, sys
plistlib.dump({"AppClipWorkspaceFormat": 99}, open(sys.argv[1], "wb"))
PY

file="$root/docs/letter.txt"
python3 - "$file" "$root/docs/latin1.txt" <<'PY'
import sys
open(sys.argv[1], "w").write("The quick brown fox jumps over the lazy dog. " * 12 + "\nsecond line\n")
open(sys.argv[2], "wb").write("Un caf\u00e9 cr\u00e8me, s'il vous pla\u00eet.\n".encode("latin-1"))
PY

"$bin/quorvane-app" "$file" "$root/docs/latin1.txt" >"$root/app.log" 2>&1 &
app=$!
window=$(qv_window_named '^letter\.txt')
[ -n "$window" ] || fail "no editor window for the file"
sleep 1

grep -q 'latin1.txt.*not valid Unicode (UTF-8).*"Automatic"' "$root/app.log" ||
  fail "the Latin-1 file's refusal does not say how to open it"
alert=$(qv_alert_window)
[ -n "$alert" ] || fail "no alert tells that the Latin-1 file could not be opened"
qv_focus_window "$alert"
xdotool key Escape
sleep 0.5

# The text pane: the run of white, on a row below the text, that starts at its left edge.
xwd -silent -id "$window" >"$root/window.xwd" || fail "no dump of the window"
mkdir -p "$build/screenshots"
python3 "$here/../support/WindowImage.py" png "$root/window.xwd" "$build/screenshots/EditorWindowEndToEnd.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r _ text <<<"$(python3 "$here/../support/WindowImage.py" run-at "$root/window.xwd" 10 $((HEIGHT - 60)) ffffff)"
[ "$text" -ge $((WIDTH / 2)) ] || fail "the text pane is $text pixels wide in a window of $WIDTH"

# Clean the whole text with the mouse from the Clean menu (its last item is "Wrap at 70"), then
# select all and copy with the keys: they must reach the text, wherever the menu left the focus.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
xdotool key --clearmodifiers ctrl+a
sleep 0.2
xdotool mousemove --window "$window" 273 8 click 1
sleep 0.5
xdotool key Up
sleep 0.2
xdotool key Return
sleep 0.5
copied=$(qv_copy_all)
expected=$("$bin/quorvane" clean -c "#WRAP_AT_70" <"$file")
[ "$copied" = "$expected" ] || fail "Select All and Copy after the Clean menu copied: $(printf '%s' "$copied" | head -c 80)"

# Save As starts in the document's folder: a bare name is saved beside the document.
xdotool key --clearmodifiers ctrl+shift+s
dialog=$(qv_window_named '^Save')
[ -n "$dialog" ] || fail "Ctrl+Shift+S opened no save dialog"
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "copy.txt"
xdotool key Return
for _ in $(seq 50); do
  [ -f "$root/docs/copy.txt" ] && break
  sleep 0.1
done
[ -f "$root/docs/copy.txt" ] || fail "Save As did not start in the document's folder: $(find "$root" -name copy.txt)"

{ kill -KILL "$app" && wait "$app"; } 2>/dev/null
app=""

# The clipboard workspace has the same layout at its own default size.
python3 - "$root/config/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import plistlib, sys
plistlib.dump({"AppClipWorkspaceFormat": 1}, open(sys.argv[1], "wb"))
PY
printf 'Text on the clipboard.' | xclip -selection clipboard
"$bin/quorvane-app" >"$root/app.log" 2>&1 &
app=$!
workspace=$(qv_window_named '^Clipboard Workspace')
[ -n "$workspace" ] || fail "no clipboard workspace"
sleep 1
xwd -silent -id "$workspace" >"$root/workspace.xwd" || fail "no dump of the workspace"
python3 "$here/../support/WindowImage.py" png "$root/workspace.xwd" "$build/screenshots/ClipboardWorkspaceEndToEnd.png"
eval "$(xdotool getwindowgeometry --shell "$workspace")"
read -r _ text <<<"$(python3 "$here/../support/WindowImage.py" run-at "$root/workspace.xwd" 10 $((HEIGHT - 60)) ffffff)"
[ "$text" -ge $((WIDTH / 2)) ] || fail "the workspace's text pane is $text pixels wide in a window of $WIDTH"

# Keys typed into the workspace as it opens reach its text.
qv_focus_window "$workspace"
xdotool type --delay 20 "Typed"
xdotool key --clearmodifiers ctrl+a
sleep 0.2
xdotool key --clearmodifiers ctrl+c
sleep 0.5
copied=$(xclip -selection clipboard -o 2>/dev/null)
[[ "$copied" == *Typed* ]] || fail "keys typed into the opened workspace did not reach its text: $copied"
{ kill -KILL "$app" && wait "$app"; } 2>/dev/null
app=""
echo "passed"
