#!/usr/bin/env bash
# Checks that data flows one way: every `#include "folder/..."` in src/ names a folder of the same
# or a lower layer, and the core stays free of Qt (no Qt header in the core's folders; no Qt in the
# built core's compile flags or link dependencies). Lists every offending line and exits 1 on any.
# Usage: scripts/check-layers.sh [build-dir]   (the build checks are skipped when it is not built)
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

# The layer of each folder of src/, lowest first; folders of one layer may include each other.
declare -A layer=(
  [platform]=0 [helpers]=1 [engine]=2 [actions]=3 [library]=4
  [client]=5 [import]=5 [components]=5
  [cli]=6 [editor]=6 [cleaner_editor]=6 [library_window]=6 [app]=6 [ui_platform]=6
)
core_dirs=(platform helpers engine actions library client import components)
failed=0

while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest#*:}"
  from="${file#src/}"
  from="${from%%/*}"
  [[ "$line" =~ include[[:space:]]*\"([^/\"]+)/ ]] || continue  # an include without a folder
  to="${BASH_REMATCH[1]}"
  if [[ -z "${layer[$from]+x}" ]]; then
    echo "unknown layer of folder '$from': $hit"
    failed=1
  elif [[ -z "${layer[$to]+x}" ]]; then
    echo "include of unknown folder '$to': $hit"
    failed=1
  elif ((layer[$to] > layer[$from])); then
    echo "upward include ($from includes $to): $hit"
    failed=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src)

core_paths=()
for dir in "${core_dirs[@]}"; do [[ -d "src/$dir" ]] && core_paths+=("src/$dir"); done
if qt_includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Qt[A-Za-z]*/[^>]*|Q[A-Za-z]+)>' "${core_paths[@]}"); then
  echo "Qt header in the core:"
  echo "$qt_includes"
  failed=1
fi

if [[ -f "$build/compile_commands.json" ]]; then
  core_pattern="$(IFS='|'; echo "${core_dirs[*]}")"
  if qt_flags=$(grep -E "\"command\": .*src/($core_pattern)/[^ ]*\.cpp" "$build/compile_commands.json" | grep -iE 'qt[0-9]|/Qt'); then
    echo "the core is compiled against Qt:"
    echo "$qt_flags" | head -5
    failed=1
  fi
fi
if [[ -f "$build/libquorvane_core_shared.so" ]]; then
  if qt_libs=$(ldd "$build/libquorvane_core_shared.so" | grep -E 'libQt'); then
    echo "the core links Qt:"
    echo "$qt_libs"
    failed=1
  fi
fi

exit "$failed"
