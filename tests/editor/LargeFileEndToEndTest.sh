#!/usr/bin/env bash
# Drives quorvane-app on a virtual X display from outside with a 10 MB plain text, as a user would:
# the application opens it, the whole text is selected and cleaned through the Clean menu, and the
# file saved with Ctrl+S holds what `quorvane clean` makes of the same text. A text that size must
# keep the window answering throughout (a text laid out as a whole rich document did not).
# Usage: LargeFileEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool or python3.
set -u
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool python3
qv_on_virtual_display 150 "$0" "$@"
qv_private_home largefile
mkdir -p "$root/docs"

# No clipboard workspace: the editor window is the only one.
mkdir -p "$root/config/quorvane9"
python3 - "$root/config/quorvane9/com.ostrevan.quorvane9.plist" <<'PY'
import plistlib, sys
plistlib.dump({"AppClipWorkspaceFormat": 99}, open(sys.argv[1], "wb"))
PY

# 10 MB of paragraphs of 60 to 400 characters, so that wrapping at 70 changes most of them.
file="$root/docs/large.txt"
python3 - "$file" <<'PY'
import random, sys
random.seed(25)
words = ["the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "café", "naïve", "item", "déjà"]
out, size = [], 0
while size < 10 * 1024 * 1024:
    line = " ".join(random.choice(words) for _ in range(random.randint(10, 70)))
    out.append(line)
    size += len(line.encode("utf-8")) + 1
open(sys.argv[1], "wb").write(("\n".join(out) + "\n").encode("utf-8"))
PY
expected="$root/expected.txt"
"$bin/quorvane" clean -c "#WRAP_AT_70" <"$file" >"$expected" || fail "the tool could not clean the sample"
cmp -s "$file" "$expected" && fail "the cleaner changes nothing in the sample"

started=$(date +%s.%N)
"$bin/quorvane-app" "$file" >"$root/app.log" 2>&1 &
app=$!
window=$(qv_window_named '^large\.txt' 30)
[ -n "$window" ] || fail "no editor window for the file"
qv_clean_all_with_wrap "$window"
xdotool key --clearmodifiers ctrl+s
saved=""
for _ in $(seq 300); do
  if cmp -s "$file" "$expected"; then saved=1; break; fi
  sleep 0.1
done
if [ -z "$saved" ]; then
  echo "--- saved (first difference):"; cmp "$file" "$expected" | head -3
  fail "the saved file is not the cleaned text"
fi
echo "opened, cleaned and saved in $(python3 -c "import sys; print(round($(date +%s.%N) - $started, 1))") s"

qv_quit_with_sigterm
echo "passed"
