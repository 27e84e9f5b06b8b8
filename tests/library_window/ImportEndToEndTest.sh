#!/usr/bin/env bash
# Drives the import page of quorvane-app on a virtual X display from outside, as a user would.
# A cleaner file opened in a fresh home shows the import page in front of the clipboard workspace;
# after Import and a switch to Start the cleaner is in the library file while the application still
# runs. A library file then handed to the running application by a second launch is listed once,
# and importing it asks once whether to replace the cleaner. The import page after the second
# launch is saved as BUILD_DIR/screenshots/ImportPage-SecondLaunch.png.
# Usage: ImportEndToEndTest.sh BUILD_DIR. Exit 77 (skipped) without xvfb-run, xdotool, xwd or python3.
set -u
build="$1"
bin="$1/bin"
. "$(dirname "$0")/../support/VirtualDisplay.sh"
qv_require_tools xvfb-run xdotool xwd xwininfo python3
qv_on_virtual_display 60 "$0" "$@"
qv_private_home import
mkdir -p "$root/in"

# A cleaner file of one empty cleaner, and a library export file holding the same cleaner.
python3 - "$root/in" <<'PY'
import datetime, plistlib, sys
cleaner = {"fileVersion": 6, "version": 6, "min-required": "9.0", "properties": {"author": "", "comment": "", "version": ""},
           "uuid": "5A1F3C0E-7B2D-4C55-9E10-2B7E9D4A6C01", "name": "Trip Titles",
           "lastModified": datetime.datetime(2026, 1, 2, 3, 4, 5), "revision": 1, "datatype": "cleaner", "actionList": []}
plistlib.dump(cleaner, open(sys.argv[1] + "/Trip.quorvane9cleaner", "wb"), fmt=plistlib.FMT_BINARY)
plistlib.dump({"version": 2, "min-required": "9.0", "cleaners": [cleaner], "groups": []},
              open(sys.argv[1] + "/All.quorvane9library", "wb"), fmt=plistlib.FMT_BINARY)
PY

# The application's visible top-level windows, counted.
visible_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
# Clicks at x, y of the window; the display has no window manager, so windows keep their places.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
# The windows of the display from the bottom of the stack to its top.
stacking() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | tac; }
on_top_of() {  # on_top_of A B: window A is stacked above window B
  local order a b
  order=$(stacking)
  a=$(printf '0x%x' "$1")
  b=$(printf '0x%x' "$2")
  [ "$(echo "$order" | grep -n -x "$a" | cut -d: -f1)" -gt "$(echo "$order" | grep -n -x "$b" | cut -d: -f1)" ]
}
# Saves window $1 as the PNG $2 (xwd's ZPixmap of 24 or 32 bits, read without image tools).
screenshot() {
  xwd -silent -id "$1" | python3 -c '
import struct, sys, zlib
data = sys.stdin.buffer.read()
header = struct.unpack(">25I", data[:100])
size, width, height, order, bpp, stride, ncolors = header[0], header[4], header[5], header[7], header[11], header[12], header[19]
masks = header[14:17]
pixels = data[size + 12 * ncolors:]
def shift(mask): return (mask & -mask).bit_length() - 1
rows = []
for y in range(height):
    row = bytearray(b"\0")
    line = pixels[y * stride:(y + 1) * stride]
    for x in range(width):
        value = int.from_bytes(line[x * bpp // 8:(x + 1) * bpp // 8], "little" if order == 0 else "big")
        row += bytes((value & mask) >> shift(mask) for mask in masks)
    rows.append(bytes(row))
def chunk(kind, body): return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
' "$2"
}

# A fresh home, the clipboard workspace on: the cleaner file opens the import page, in front.
"$bin/quorvane-app" "$root/in/Trip.quorvane9cleaner" >"$root/app.log" 2>&1 &
app=$!
library=$(qv_window_named '^My Library$')
[ -n "$library" ] || fail "opening a cleaner file showed no library window"
workspace=$(qv_window_named '^Clipboard Workspace')
sleep 1
if [ -n "$workspace" ]; then
  on_top_of "$library" "$workspace" || fail "the clipboard workspace covers the import page"
fi
! grep -q "Error creating backup" "$root/app.log" || fail "a fresh home logged a backup error"
click "$library" 899 572  # the import page's Import
click "$library" 35 118   # the outline's Start
"$bin/quorvane" cleaners | grep -q $'\tTrip Titles$' ||
  fail "the imported cleaner is not in the library file once the import page was left"
printf 'a trip\n' | "$bin/quorvane" clean -c "Trip Titles" >/dev/null || fail "quorvane clean finds no imported cleaner"

# A second launch hands the running application a library file: one listing, one question.
"$bin/quorvane-app" "$root/in/All.quorvane9library" >>"$root/app.log" 2>&1 || fail "the second launch failed"
sleep 1.5
mkdir -p "$build/screenshots"
screenshot "$library" "$build/screenshots/ImportPage-SecondLaunch.png"
before=$(visible_windows)
click "$library" 899 572  # Import: the cleaner is in the library, so it asks
[ "$(visible_windows)" -eq $((before + 1)) ] || fail "Import asked no replace question"
xdotool key Return  # Replace Cleaner
sleep 1
[ "$(visible_windows)" -eq "$before" ] || fail "Import asked the replace question again"
# Quitting is the desktop script's to test; the private home's end stops the application.
echo "passed"
