#!/usr/bin/env bash
# Runs a cleaner whose workflow sleeps 20 s from the Clean menu of quorvane-app on a virtual X
# display, as a user would: while it runs, the window still paints (it is enlarged, and the new
# area must be drawn); Escape stops the workflow and everything it started within two seconds, and
# the text stays as it was. The window's dump goes to build/screenshots/LongActionEndToEnd.png.
# Usage: LongActionEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool, xclip,
# xwd or python3.
set -u
build="$1"
bin="$1/bin"
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool xclip xwd python3 pgrep
qv_on_virtual_display 120 "$0" "$@"
qv_private_home longaction

# One cleaner, last in the Clean menu, that runs the workflow "Slow"; no clipboard workspace, so
# an untitled editor window opens. The workflow notes its process group and sleeps.
library="$XDG_DATA_HOME/Quorvane/quorvane9.quorvane9data"
mkdir -p "$library" "$XDG_CONFIG_HOME/quorvane9" "$XDG_DATA_HOME/Quorvane/Workflows"
python3 - "$library/main0090.quorvane9Lib" "$XDG_CONFIG_HOME/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import datetime, plistlib, sys
def atom(identifier, parameters=None):
    return {"identifier": identifier, "enabled": True, "show_details": True, "show_children": True,
            "height": 0.0, "parameters": parameters or {}}
key = "00000000-0000-0000-0000-000000005107"
actions = [atom("cleaner.actions"), atom("runtime.workflow", {"workflow_name": "Slow"}), atom("endlist")]
cleaner = {"fileVersion": 6, "version": 6, "min-required": "9.0", "properties": {"author": "", "comment": "", "version": ""},
           "uuid": key, "name": "Zz Slow Workflow", "lastModified": datetime.datetime(2026, 1, 2), "revision": 1,
           "datatype": "cleaner", "actionList": actions}
plistlib.dump({"version": 2, "min_required": "9.0", "contents": {"cleaners": {key: cleaner}, "groups": {}}},
              open(sys.argv[1], "wb"), fmt=plistlib.FMT_BINARY)
plistlib.dump({"AppClipWorkspaceFormat": 99}, open(sys.argv[2], "wb"))
PY
workflow="$XDG_DATA_HOME/Quorvane/Workflows/Slow.workflow"
printf '#!/bin/sh\necho $$ > "%s"\nsleep "${QV_WORKFLOW_SLEEP:-20}"\necho changed\n' "$root/workflow.pid" >"$workflow"
chmod 700 "$workflow"
[ "$(printf 'abc' | QV_WORKFLOW_SLEEP=0 "$bin/quorvane" clean -c "Zz Slow Workflow")" = "changed" ] ||
  fail "the command line does not run the workflow cleaner"
rm -f "$root/workflow.pid"

qv_start_on_untitled "$bin"
xdotool mousemove --window "$editor" 150 250 click 1
sleep 0.3
xdotool type --delay 20 "keep this text"
sleep 0.3
xdotool key --clearmodifiers ctrl+a
sleep 0.3
xdotool key --clearmodifiers alt+c  # the Clean menu; its last item is the slow cleaner
sleep 0.8
xdotool key Up
sleep 0.3
xdotool key Return
sleep 1
[ -s "$root/workflow.pid" ] || fail "the workflow did not start"
group=$(cat "$root/workflow.pid")
# Whether anything of the workflow's process group still runs; a killed orphan may linger as a
# zombie until init reaps it.
workflow_running() { pgrep -g "$group" -r D,R,S,T >/dev/null; }

# Mid-run, the window is made larger: only a window whose events are served paints the new area.
eval "$(xdotool getwindowgeometry --shell "$editor")"
xdotool windowsize "$editor" $((WIDTH + 200)) $((HEIGHT + 150))
sleep 2
workflow_running || fail "the workflow ended before Escape"
xwd -silent -id "$editor" >"$root/window.xwd" || fail "no dump of the window"
mkdir -p "$build/screenshots"
python3 "$here/../support/WindowImage.py" png "$root/window.xwd" "$build/screenshots/LongActionEndToEnd.png"
eval "$(xdotool getwindowgeometry --shell "$editor")"
read -r _ unpainted <<<"$(python3 "$here/../support/WindowImage.py" run-at "$root/window.xwd" $((WIDTH - 5)) $((HEIGHT - 5)) 000000)"
[ "$unpainted" -eq 0 ] || fail "the window did not paint its new area while the workflow ran"
read -r _ uniform <<<"$(python3 "$here/../support/WindowImage.py" run-at "$root/window.xwd" 0 30 "$(python3 "$here/../support/WindowImage.py" colour-at "$root/window.xwd" 0 30)")"
[ "$uniform" -lt "$WIDTH" ] || fail "the window is blank while the workflow runs"

started=$(date +%s.%N)
xdotool key Escape
for _ in $(seq 20); do
  workflow_running || break
  sleep 0.1
done
workflow_running && fail "Escape did not stop the workflow and its sleep within 2 s"
echo "stopped $(python3 -c "print(round($(date +%s.%N) - $started, 2))") s after Escape"
grep -q "runWorkflowAtURL Error: the workflow did not finish in time and was stopped" "$root/app.log" ||
  fail "the stop was not logged as the time limit's"

# The window answers again, and the text is as it was.
sleep 0.3
copied=$(qv_copy_all)
[ "$copied" = "keep this text" ] || fail "the text after the stop is: $copied"
echo "passed"
