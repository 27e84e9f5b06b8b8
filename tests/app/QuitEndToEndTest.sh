#!/usr/bin/env bash
# Quits quorvane-app on a virtual X display without a window manager, driven from outside as a
# user's desktop would:
#  - SIGTERM with two edited documents ends the process at once, asking nothing; the unsaved text
#    is kept for recovery and the next launch reopens both documents with it;
#  - Ctrl+Q with two edited documents asks about each in turn (Save for the first, Don't Save for
#    the second) and ends the process after the last answer;
#  - SIGTERM with only the clipboard workspace open ends the process with the first signal;
#  - SIGTERM while the application is busy laying out a 10 MB text ends it within a few seconds;
#  - a second launch from another folder opens the file its relative path names there, and one
#    naming a missing file exits non-zero with one line on standard error while the running
#    instance shows an alert.
# Usage: QuitEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool or python3.
set -u
bin="$(cd "$1" && pwd)/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool python3
qv_on_virtual_display 150 "$0" "$@"
qv_private_home quit
socket="$root/runtime/quorvane9/command.sock"
records="$root/data/Quorvane/Autosave Information"
settings="$root/config/quorvane9/com.ostrevan.quorvane9.plist"
mkdir -p "$root/config/quorvane9" "$root/docs"

# Writes the settings: the clipboard workspace's format (99 is off).
workspace_format() {
  python3 - "$settings" "$1" <<'PY'
import os, plistlib, sys
settings = plistlib.load(open(sys.argv[1], "rb")) if os.path.exists(sys.argv[1]) else {}
settings["AppClipWorkspaceFormat"] = int(sys.argv[2])
plistlib.dump(settings, open(sys.argv[1], "wb"))
PY
}

# Starts the application with the given arguments and waits for its socket. A process ended by
# its watchdog leaves its socket behind (the next server replaces it): that one is no sign.
launch() {
  rm -f "$socket"
  "$bin/quorvane-app" "$@" >>"$root/app.log" 2>&1 &
  app=$!
  for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
  [ -S "$socket" ] || fail "the application made no socket"
}

# Types text at the end of the document in the window.
type_into() {
  qv_focus_window "$1"
  xdotool key --clearmodifiers ctrl+End
  xdotool type --delay 20 "$2"
  sleep 0.3
}

# Waits up to $2 seconds for the application to end; fails naming $1 when it does not.
ends_within() {
  local status=""
  for _ in $(seq $(($2 * 10))); do
    if ! kill -0 "$app" 2>/dev/null; then
      wait "$app"
      status=$?
      app=""
      [ "$status" -eq 0 ] || fail "$1: the application ended with status $status"
      return 0
    fi
    sleep 0.1
  done
  fail "$1: the application still runs after $2 seconds"
}

record_count() { find "$records" -name '*.plist' 2>/dev/null | wc -l; }

printf 'first file\n' >"$root/docs/one.txt"
printf 'second file\n' >"$root/docs/two.txt"
workspace_format 99

# SIGTERM with two edited documents.
launch "$root/docs/one.txt" "$root/docs/two.txt"
one=$(qv_window_named '^one\.txt')
two=$(qv_window_named '^two\.txt')
[ -n "$one" ] && [ -n "$two" ] || fail "the two documents did not open"
type_into "$one" "added to one"
type_into "$two" "added to two"
kill -TERM "$app"
ends_within "SIGTERM with edited documents" 5
[ "$(record_count)" -eq 2 ] || fail "SIGTERM kept $(record_count) recovery records, not 2"
grep -qx 'first file' "$root/docs/one.txt" || fail "SIGTERM wrote into one.txt"

# The next launch reopens both with their unsaved text, marked edited; SIGTERM keeps them again.
launch
one=$(qv_window_named '^one\.txt\*')
two=$(qv_window_named '^two\.txt\*')
[ -n "$one" ] && [ -n "$two" ] || fail "the next launch did not reopen the edited documents"
grep -rqF 'added to one' "$records" || fail "the record of one.txt lacks the typed text"
kill -TERM "$app"
ends_within "SIGTERM with recovered documents" 5
[ "$(record_count)" -eq 2 ] || fail "the second SIGTERM kept $(record_count) recovery records, not 2"

# Ctrl+Q with the two edited documents: Save the first asked about, Don't Save the second.
launch
one=$(qv_window_named '^one\.txt\*')
[ -n "$one" ] || fail "the edited documents were not reopened for Ctrl+Q"
qv_focus_window "$one"
xdotool key --clearmodifiers ctrl+q
sleep 1
first=$(qv_alert_window)
[ -n "$first" ] || fail "Ctrl+Q asked nothing about the edited documents"
qv_focus_window "$first"
xdotool key --clearmodifiers Return  # Save, the default button
sleep 1
kill -0 "$app" 2>/dev/null || fail "the application quit before asking about the second document"
second=$(qv_alert_window)
[ -n "$second" ] || fail "Ctrl+Q did not ask about the second document"
qv_focus_window "$second"
xdotool key --clearmodifiers Tab space  # Don't Save
ends_within "Ctrl+Q after both answers" 5
saved=$(grep -lF 'added to' "$root/docs/one.txt" "$root/docs/two.txt" | wc -l)
[ "$saved" -eq 1 ] || fail "Save and Don't Save wrote $saved of the two files"
[ "$(record_count)" -eq 0 ] || fail "Ctrl+Q left $(record_count) recovery records"

# SIGTERM with only the clipboard workspace open, nothing edited: one signal is enough.
workspace_format 1
launch
[ -n "$(qv_window_named '.')" ] || fail "the clipboard workspace did not open"
sleep 0.5
kill -TERM "$app"
ends_within "SIGTERM with the clipboard workspace" 5

# SIGTERM while a 10 MB text is being laid out: the process ends, if not through its event loop
# then by its watchdog (status 128 + 15).
workspace_format 99
python3 -c 'import sys; open(sys.argv[1], "w").write(("lorem ipsum dolor sit amet " * 3 + "\n") * 120000)' "$root/docs/large.txt"
launch "$root/docs/large.txt"
[ -n "$(qv_window_named '^large\.txt')" ] || fail "the large text did not open"
sleep 1.5  # into the layout that follows the window's showing
kill -TERM "$app"
for _ in $(seq 80); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "SIGTERM while busy: the application still runs after 8 seconds"
wait "$app"
status=$?
app=""
[ "$status" -eq 0 ] || [ "$status" -eq 143 ] || fail "SIGTERM while busy ended the application with status $status"

# A second launch in another folder: its relative path is the file there.
printf 'a,b\n' >"$root/docs/export.csv"
launch
(cd "$root/docs" && timeout 10 "$bin/quorvane-app" export.csv) || fail "a second launch of export.csv exited $?"
[ -n "$(qv_window_named '^export\.csv')" ] || fail "the relative path handed over opened no window"
(cd "$root/docs" && timeout 10 "$bin/quorvane-app" missing.csv 2>"$root/stderr.txt")
status=$?
[ "$status" -ne 0 ] || fail "a second launch naming a missing file exited 0"
[ "$(wc -l <"$root/stderr.txt")" -eq 1 ] || fail "a missing file gave this on standard error: $(cat "$root/stderr.txt")"
grep -qF 'missing.csv' "$root/stderr.txt" || fail "the error does not name the file: $(cat "$root/stderr.txt")"
[ -n "$(qv_alert_window)" ] || fail "the running instance showed no alert about the missing file"
kill -0 "$app" 2>/dev/null || fail "the running instance is gone"
kill -TERM "$app"
ends_within "SIGTERM with an alert open" 5
echo "passed"
