#!/usr/bin/env bash
# Drives an editor window of quorvane-app on a virtual X display from outside, as a user would: the
# application opens a Latin-1 file with CR LF line endings, the whole text is selected and cleaned
# through the Clean menu, and the file saved through the File menu's shortcut holds the cleaned text
# in its original encoding and line endings.
# Usage: EditorEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool or python3.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool python3
qv_on_virtual_display 90 "$0" "$@"
qv_private_home editor
mkdir -p "$root/docs"

# The user has chosen to detect the encoding of the files opened, and no clipboard workspace.
mkdir -p "$root/config/quorvane9"
python3 - "$root/config/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import plistlib, sys
plistlib.dump({"FileOpenEncoding": 0xFFFFFFFF, "AppClipWorkspaceFormat": 99}, open(sys.argv[1], "wb"))
PY

# A long line for the wrap, a Latin-1 letter, CR LF endings.
file="$root/docs/letter.txt"
python3 - "$file" <<'PY'
import sys
words = " ".join(["café"] + ["word%d" % i for i in range(30)])
open(sys.argv[1], "wb").write((words + "\r\nsecond line\r\n").encode("latin-1"))
PY
expected="$root/expected.txt"
python3 -c 'import sys; sys.stdout.buffer.write(open(sys.argv[1], "rb").read().decode("latin-1").encode("utf-8"))' "$file" |
  "$bin/quorvane" clean -c "#WRAP_AT_70" >"$expected.utf8" || fail "the tool could not clean the sample"
python3 -c 'import sys; open(sys.argv[2], "wb").write(open(sys.argv[1], "rb").read().decode("utf-8").encode("latin-1"))' \
  "$expected.utf8" "$expected"
cmp -s "$file" "$expected" && fail "the cleaner changes nothing in the sample"

"$bin/quorvane-app" "$file" >"$root/app.log" 2>&1 &
app=$!
window=$(qv_window_named '^letter\.txt')
[ -n "$window" ] || fail "no editor window for the file"
qv_clean_all_with_wrap "$window"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 50); do
  cmp -s "$file" "$expected" && break
  sleep 0.1
done
if ! cmp -s "$file" "$expected"; then
  echo "--- saved:"; od -c "$file" | head -20
  echo "--- expected:"; od -c "$expected" | head -20
  fail "the saved file is not the cleaned text in Latin-1 with CR LF"
fi

qv_quit_with_sigterm
echo "passed"
