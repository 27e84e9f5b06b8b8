#!/usr/bin/env bash
# Gives the keyboard back after the pick palette, on a virtual X display whose window manager
# (tests/support/FakeWindowManager.cpp) supports _NET_ACTIVE_WINDOW, driven from outside as a user
# would: another application's window is active, `quorvane pick-cleaner` shows the palette, and
# once the palette is answered (a search and Return picks, Escape cancels) the application asks
# the window manager, as a pager does (source indication 2), to activate that window again.
# Usage: PickPaletteFocusEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run or xdotool,
# or in a build without xcb.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool
[ -x "$bin/FakeWindowManager" ] || { echo "skipped: built without xcb"; exit 77; }
qv_on_virtual_display 60 "$0" "$@"
qv_private_home focus
socket="$root/runtime/quorvane9/command.sock"

# The window manager ends with the display.
"$bin/FakeWindowManager" >"$root/wm.log" 2>&1 &
for _ in $(seq 50); do grep -q '^ready ' "$root/wm.log" && break; sleep 0.1; done
other=$(sed -n 's/^ready //p' "$root/wm.log")
[ -n "$other" ] || fail "the window manager did not start: $(cat "$root/wm.log")"

"$bin/quorvane-app" --agentmode >"$root/app.log" 2>&1 &
app=$!
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || fail "the application made no socket"

# Answers the palette with the keys given and checks the answer and who is active afterwards.
pick_and_check_focus() {
  local keys="$1" key="$2" expected="$3"
  timeout 20 "$bin/quorvane" pick-cleaner --as-token >"$root/picked" &
  local tool=$!
  [ -n "$(qv_window_named '^Pick a Cleaner$')" ] || fail "the palette did not show"
  sleep 0.5
  [ "$(xdotool getactivewindow)" != "$other" ] || fail "the palette did not become active"
  [ -n "$keys" ] && xdotool type --delay 30 "$keys"
  sleep 0.2
  xdotool key "$key"
  wait "$tool" || fail "pick-cleaner exited $? after '$keys' $key"
  [ "$(cat "$root/picked")" = "$expected" ] || fail "after '$keys' $key the palette answered '$(cat "$root/picked")'"
  sleep 0.5
  local last
  last=$(grep '^activate ' "$root/wm.log" | tail -1)
  [ "$last" = "activate $other 2" ] ||
    fail "after '$keys' $key the last request to the window manager was '$last', not 'activate $other 2'"
  [ "$(xdotool getactivewindow)" = "$other" ] || fail "after '$keys' $key the other application is not active again"
}

pick_and_check_focus "" Escape "#CANCEL"
pick_and_check_focus "uppercase" Return "#UPPERCASE"

qv_quit_with_sigterm
echo "passed"
