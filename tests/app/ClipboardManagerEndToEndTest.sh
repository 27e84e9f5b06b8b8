#!/usr/bin/env bash
# Leaves the clipboard workspace's text on the clipboard after quorvane-app has quit, on a virtual
# X display with a clipboard manager (tests/support/FakeClipboardManager.cpp), driven from outside
# as a user would: the workspace opens with the clipboard's text, the user adds to it, SIGTERM
# quits; the workspace writes its text back, the application hands the clipboard to the manager
# (CLIPBOARD_MANAGER converted to SAVE_TARGETS), and the text is still there once it has ended.
# Usage: ClipboardManagerEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xclip or
# xdotool, or in a build without xcb.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xclip xdotool
[ -x "$bin/FakeClipboardManager" ] || { echo "skipped: built without xcb"; exit 77; }
qv_on_virtual_display 60 "$0" "$@"
qv_private_home clipboard-manager

# The manager ends with the display.
"$bin/FakeClipboardManager" >"$root/manager.log" 2>&1 &
for _ in $(seq 50); do grep -qx ready "$root/manager.log" && break; sleep 0.1; done
grep -qx ready "$root/manager.log" || fail "the clipboard manager did not start: $(cat "$root/manager.log")"

printf 'copied text' | xclip -selection clipboard
"$bin/quorvane-app" >"$root/app.log" 2>&1 &
app=$!
workspace=$(qv_window_named '^Clipboard Workspace$')
[ -n "$workspace" ] || fail "the clipboard workspace did not open"
qv_focus_window "$workspace"
xdotool mousemove --window "$workspace" 150 200 click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 " and more"
sleep 0.5

qv_quit_with_sigterm
grep -q '^save-targets' "$root/manager.log" || fail "the manager was not asked to save the clipboard: $(cat "$root/manager.log")"
grep -qx 'saved copied text and more' "$root/manager.log" || fail "the manager saved: $(cat "$root/manager.log")"
kept=$(timeout 5 xclip -o -selection clipboard)
[ "$kept" = "copied text and more" ] || fail "after the quit the clipboard holds '$kept'"
echo "passed"
