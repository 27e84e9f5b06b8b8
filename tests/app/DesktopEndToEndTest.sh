#!/usr/bin/env bash
# Drives quorvane-app on a virtual X display from outside, as a user's desktop would: an agent
# instance cleans the X clipboard through the tool, rich text staying rich and plain text plain;
# a second launch hands over its arguments, turns the agent into a standard instance and ends at
# once; a URL handed over by a second launch opens its preferences pane; and SIGTERM ends the
# application after its quit steps and removes its socket.
# Usage: DesktopEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xclip or xdotool.
set -u
bin="$(cd "$1" && pwd)/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xclip xdotool python3
qv_on_virtual_display 60 "$0" "$@"
qv_private_home desktop
socket="$root/runtime/quorvane9/command.sock"

# No clipboard workspace: once the agent turns standard it would take the clipboard this script drives.
mkdir -p "$root/config/quorvane9"
python3 - "$root/config/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import plistlib, sys
plistlib.dump({"AppClipWorkspaceFormat": 99}, open(sys.argv[1], "wb"))
PY

"$bin/quorvane-app" --agentmode >"$root/app.log" 2>&1 &
app=$!
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || fail "the application made no socket"
grep -qxF 'Launch Mode: Agent' "$root/app.log" || fail "the application did not start as an agent"

printf '<b>rich   text</b>' | xclip -selection clipboard -t text/html
timeout 10 "$bin/quorvane" clean-clipboard -c "#REMOVE_EXTRA_SPACES" || fail "clean-clipboard of rich text exited $?"
timeout 5 xclip -o -selection clipboard -t TARGETS | grep -qxF text/html || fail "rich text came back without HTML"
cleaned=$(timeout 5 xclip -o -selection clipboard -t text/html)
case "$cleaned" in
  *"rich text"*) ;;
  *) fail "the clipboard's HTML is '$cleaned'" ;;
esac
grep -qiE 'font-weight: *(bold|[6-9]00)|<b>' <<<"$cleaned" || fail "the bold went from '$cleaned'"

printf 'plain   text' | xclip -selection clipboard
timeout 10 "$bin/quorvane" clean-clipboard -c "#REMOVE_EXTRA_SPACES" || fail "clean-clipboard of plain text exited $?"
! timeout 5 xclip -o -selection clipboard -t TARGETS | grep -qxF text/html || fail "plain text came back as HTML"
cleaned=$(timeout 5 xclip -o -selection clipboard)
[ "$cleaned" = "plain text" ] || fail "the clipboard holds '$cleaned' after cleaning plain text"

# xclip stays in the background owning the selection until the application writes over it.
printf 'quiet text' | xclip -selection clipboard
timeout 10 "$bin/quorvane" clean-clipboard -c "#UPPERCASE" || fail "clean-clipboard exited $?"
cleaned=$(timeout 5 xclip -o -selection clipboard)
[ "$cleaned" = "QUIET TEXT" ] || fail "the clipboard holds '$cleaned'"

# The second launch runs in another folder: it hands over the file's whole path.
printf 'a file\n' >"$root/a file.txt"
(cd "$root" && timeout 5 "$bin/quorvane-app" "a file.txt") || fail "a second launch exited $?"
kill -0 "$app" 2>/dev/null || fail "the first instance is gone"
grep -qF "\"$root/a file.txt\"" "$root/app.log" || fail "the first instance did not get the second launch's arguments"
grep -qxF 'Transform Mode: Standard' "$root/app.log" || fail "the second launch did not make the agent a standard instance"
timeout 10 "$bin/quorvane" clean-clipboard -c "#LOWERCASE" || fail "the first instance stopped serving"
cleaned=$(timeout 5 xclip -o -selection clipboard)
[ "$cleaned" = "quiet text" ] || fail "the clipboard holds '$cleaned' after the second launch"

# A URL given to a second launch reaches the first, which shows the General pane about a second later.
timeout 5 "$bin/quorvane-app" "quorvane9://prefs-general" || fail "a second launch with a URL exited $?"
shown=""
for _ in $(seq 50); do
  shown=$(xdotool search --onlyvisible --name '^General Preferences$' 2>/dev/null | head -1)
  [ -n "$shown" ] && break
  sleep 0.1
done
[ -n "$shown" ] || fail "the URL did not show the General pane"

qv_quit_with_sigterm
[ ! -e "$socket" ] || fail "the socket is left behind"
# The quit steps ran: the launch was counted in the settings.
launches=$(python3 -c 'import plistlib, sys; print(plistlib.load(open(sys.argv[1], "rb")).get("StatsLaunchCount"))' \
  "$root/config/quorvane9/com.ostrevan.quorvane9.plist" 2>&1)
[ "$launches" = "1" ] || fail "after SIGTERM the settings hold the launch count '$launches'"
echo "passed"
