# Sourced by the desktop end-to-end scripts: what each needs before it drives quorvane-app from
# outside. A script calls, in order:
#   qv_require_tools TOOL...          exit 77 (skipped) when a tool is missing
#   qv_on_virtual_display SECONDS "$0" "$@"
#                                     run the script again on its own X display and D-Bus session
#                                     bus, ended after SECONDS; returns at once inside that run
#   qv_private_home NAME              fresh XDG folders under $root, removed on exit with the
#                                     application in $app killed
# and then these:
#   fail MESSAGE                      prints the application's output ($root/app.log), exits 1
#   qv_window_named PATTERN [SECONDS] the first visible window whose name matches, waiting up to
#                                     SECONDS (10) for one; empty when none came
#   qv_clean_all_with_wrap WINDOW     focuses the editor window, selects all and chooses the Clean
#                                     menu's last item, "Wrap at 70", from the keyboard
#   qv_focus_window WINDOW            gives the window the keyboard
#   qv_copy_all                       selects all and copies with the keys in the focused window,
#                                     and prints what the clipboard then holds ("stale" before)
#   qv_alert_window                   the first visible alert, waiting up to 5 s for one
#   qv_start_on_untitled BIN_DIR      starts quorvane-app (output in $root/app.log, process in
#                                     $app) and focuses its untitled editor window ($editor), or fails
#   qv_quit_with_sigterm              sends SIGTERM to $app and waits for it; fails unless it ends
#                                     with status 0
#   qv_open_my_library                chooses Window > My Library from the keyboard and sizes the
#                                     library window ($library) at 960 x 600, or fails

qv_require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

qv_on_virtual_display() {
  local seconds="$1"
  shift
  [ -n "${QV_ON_VIRTUAL_DISPLAY:-}" ] && return 0
  local session=()
  command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
  QV_ON_VIRTUAL_DISPLAY=1 exec timeout "$seconds" "${session[@]}" xvfb-run -a "$@"
}

qv_private_home() {
  root=$(mktemp -d "/tmp/qv-$1-XXXXXX")
  app=""
  trap qv_end_private_home EXIT
  mkdir -p "$root/config" "$root/data" "$root/runtime"
  chmod 700 "$root/runtime"
  export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=xcb
}

qv_end_private_home() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
  rm -rf "$root"
}

qv_focus_window() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
}

qv_copy_all() {
  printf 'stale' | xclip -selection clipboard
  xdotool key --clearmodifiers ctrl+a
  sleep 0.2
  xdotool key --clearmodifiers ctrl+c
  sleep 0.5
  xclip -selection clipboard -o 2>/dev/null
}

fail() {
  echo "FAIL: $*"
  echo "--- application output:"
  cat "$root/app.log"
  exit 1
}

qv_window_named() {
  local found=""
  for _ in $(seq $((${2:-10} * 10))); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

qv_start_on_untitled() {
  "$1/quorvane-app" >"$root/app.log" 2>&1 &
  app=$!
  editor=$(qv_window_named '^Untitled')
  [ -n "$editor" ] || fail "no untitled editor window"
  xdotool windowfocus --sync "$editor" 2>/dev/null || xdotool windowfocus "$editor"
  sleep 0.3
}

# An alert has no title of its own: X knows it by the application's name in _NET_WM_NAME only,
# which `search --name` does not read.
qv_alert_window() {
  local window
  for _ in $(seq 50); do
    for window in $(xdotool search --onlyvisible --class '^quorvane-app$' 2>/dev/null); do
      [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "quorvane-app" ] && { echo "$window"; return; }
    done
    sleep 0.1
  done
}

qv_clean_all_with_wrap() {
  sleep 0.5
  qv_focus_window "$1"
  xdotool key --clearmodifiers ctrl+a
  sleep 0.5
  xdotool key --clearmodifiers alt+c
  sleep 0.8
  xdotool key Up
  sleep 0.3
  xdotool key Return
  sleep 1
}

qv_quit_with_sigterm() {
  kill -TERM "$app"
  wait "$app"
  local status=$?
  app=""
  [ "$status" -eq 0 ] || fail "SIGTERM ended the application with status $status"
}

qv_open_my_library() {
  xdotool key --clearmodifiers alt+w
  sleep 0.5
  xdotool key Return
  library=$(qv_window_named '^My Library$')
  [ -n "$library" ] || fail "Window > My Library showed no library window"
  sleep 0.5
  xdotool windowsize "$library" 960 600
  sleep 0.5
}
