#!/usr/bin/env bash
# An installed tree, moved after installing, cleans with its own resources from any working folder:
# the tool finds them beside itself, not in the source tree. The installed copy of the cleaner names
# is changed, so a clean by that changed name succeeds only when the installed tables are read.
# Usage: InstalledTreeTest.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
root=$(mktemp -d /tmp/qv-install-XXXXXX)
trap 'rm -rf "$root"' EXIT

cmake --install "$build_dir" --prefix "$root/staged" >/dev/null
mv "$root/staged" "$root/moved"
tokens="$root/moved/share/quorvane/resources/Tokens.strings"
sed -i 's/"Text to Named HTML Entities"/"Installed Entity Names"/' "$tokens"
grep -q '"Installed Entity Names"' "$tokens"

cd /
unset QV_RESOURCE_DIR
# The tool keeps settings and statistics: give it its own folders, never the user's.
for name in config data cache runtime; do mkdir -m 700 "$root/$name"; done
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
output=$(printf 'caf\xc3\xa9' | "$root/moved/bin/quorvane" clean -c "Installed Entity Names" 2>"$root/stderr")
if [ "$output" != "caf&eacute;" ]; then
  echo "unexpected output: '$output'" >&2
  cat "$root/stderr" >&2
  exit 1
fi
if grep -q "Missing string table" "$root/stderr"; then
  cat "$root/stderr" >&2
  exit 1
fi
