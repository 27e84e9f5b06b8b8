#!/usr/bin/env bash
# Drives the pick palette and the clipboard commands of quorvane-app on a virtual X display from
# outside, as a user at the keyboard would: `quorvane pick-cleaner` shows the palette, typing a
# search and Return picks the cleaner found, a second showing starts with the last search selected
# so that typing replaces it, Escape cancels; the answer is written as one line. Without a
# pasteboard name, clean-pasteboard and make-plain-pasteboard act on the clipboard, and
# clean-clipboard without a cleaner refuses with status 2. Rich text copied from a browser keeps
# its CSS colours and weights when the clipboard is cleaned.
# Usage: PickPaletteEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xclip or xdotool.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xclip xdotool python3
qv_on_virtual_display 60 "$0" "$@"
qv_private_home pick
socket="$root/runtime/quorvane9/command.sock"

"$bin/quorvane-app" --agentmode >"$root/app.log" 2>&1 &
app=$!
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || fail "the application made no socket"

# Waits for the palette, types into whatever has the keyboard focus, and ends with `key`.
answer_palette() {
  local keys="$1" key="$2"
  [ -n "$(qv_window_named '^Pick a Cleaner$')" ] || fail "the palette did not show"
  sleep 0.3
  [ -n "$keys" ] && xdotool type --delay 30 "$keys"
  sleep 0.2
  xdotool key "$key"
}

# Picks with the keys given and compares the tool's output, line break included.
expect_pick() {
  local keys="$1" key="$2" expected="$3"
  timeout 20 "$bin/quorvane" pick-cleaner --as-token >"$root/picked" &
  local tool=$!
  answer_palette "$keys" "$key"
  wait "$tool" || fail "pick-cleaner exited $? after '$keys' $key"
  printf '%s\n' "$expected" | cmp -s - "$root/picked" ||
    fail "after '$keys' $key the tool wrote '$(od -c "$root/picked" | head -3)', not '$expected' and a line break"
}

expect_pick "straighten quotes" Return "#STRAIGHTEN_QUOTES"
# The palette comes back with "straighten quotes" selected: typing replaces it.
expect_pick "uppercase" Return "#UPPERCASE"
expect_pick "" Escape "#CANCEL"

printf '<b>quiet</b> text' | xclip -selection clipboard -t text/html
timeout 10 "$bin/quorvane" clean-pasteboard -c "#UPPERCASE" || fail "clean-pasteboard without a name exited $?"
cleaned=$(timeout 5 xclip -o -selection clipboard -t text/html)
case "$cleaned" in
  *QUIET*TEXT*) ;;
  *) fail "clean-pasteboard without a name left the clipboard's HTML '$cleaned'" ;;
esac
timeout 10 "$bin/quorvane" make-plain-pasteboard || fail "make-plain-pasteboard without a name exited $?"
! timeout 5 xclip -o -selection clipboard -t TARGETS | grep -qxF text/html || fail "the clipboard kept its HTML"
plain=$(timeout 5 xclip -o -selection clipboard)
[ "$plain" = "QUIET TEXT" ] || fail "the plain clipboard holds '$plain'"

printf '<span style="color: rgb(255, 0, 0); font-weight: 700;">red</span> <font color="#0000ff">blue</font>' |
  xclip -selection clipboard -t text/html
timeout 10 "$bin/quorvane" clean-clipboard -c "#UPPERCASE" || fail "clean-clipboard of browser HTML exited $?"
cleaned=$(timeout 5 xclip -o -selection clipboard -t text/html)
grep -qiE 'color: *#ff0000[^>]*>(<b>)?RED' <<<"$cleaned" || fail "the red went from '$cleaned'"
grep -qiE '<b>[^<]*RED|font-weight: *(bold|[6-9]00)' <<<"$cleaned" || fail "the bold went from '$cleaned'"
grep -qiE 'color: *#0000ff[^>]*>BLUE' <<<"$cleaned" || fail "the blue went from '$cleaned'"

timeout 10 "$bin/quorvane" clean-clipboard 2>"$root/refused"
status=$?
[ "$status" -eq 2 ] || fail "clean-clipboard without a cleaner exited $status"
grep -qF "no cleaner was given" "$root/refused" || fail "clean-clipboard without a cleaner said '$(cat "$root/refused")'"

qv_quit_with_sigterm
echo "passed"
