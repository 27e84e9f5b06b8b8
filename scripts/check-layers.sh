#!/usr/bin/env bash
# Checks that data flows one way: every `#include "folder/..."` in src/ names a folder of the same
# or a lower floor, and the core and the tool stay free of Qt (no Qt header in their folders; no Qt
# in their compile flags or in the link dependencies of the built core and `bin/quorvane`). Lists
# every offending line and exits 1 on any.
# Usage: scripts/check-layers.sh [build-dir]   (the build checks are skipped when it is not built)
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

# The floors, lowest first: the core is platform → helpers → engine → actions → library →
# {client, import, components}. On the core stand two sides that never include each other: the tool
# (cli), and the desktop, ui_platform → editor → cleaner_editor → library_window → app. A folder
# includes its own floor and those below it on the core or on its own side; the folders of one
# floor may include each other.
declare -A floor=(
  [platform]=0 [helpers]=1 [engine]=2 [actions]=3 [library]=4
  [client]=5 [import]=5 [components]=5
  [cli]=6
  [ui_platform]=6 [editor]=7 [cleaner_editor]=8 [library_window]=9 [app]=10
)
declare -A side=(
  [cli]=tool
  [ui_platform]=desktop [editor]=desktop [cleaner_editor]=desktop [library_window]=desktop [app]=desktop
)
core_dirs=(platform helpers engine actions library client import components)
tool_dirs=(cli)
failed=0

while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest#*:}"
  from="${file#src/}"
  from="${from%%/*}"
  [[ "$line" =~ include[[:space:]]*\"([^/\"]+)/ ]] || continue  # an include without a folder
  to="${BASH_REMATCH[1]}"
  if [[ -z "${floor[$from]+x}" ]]; then
    echo "unknown floor of folder '$from': $hit"
    failed=1
  elif [[ -z "${floor[$to]+x}" ]]; then
    echo "include of unknown folder '$to': $hit"
    failed=1
  elif ((floor[$to] > floor[$from])); then
    echo "upward include ($from includes $to): $hit"
    failed=1
  elif [[ -n "${side[$to]+x}" && "${side[$to]}" != "${side[$from]-}" ]]; then
    echo "include across sides ($from includes $to): $hit"
    failed=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src)

# check_qt_free NAME DIR...: no Qt header in the folders, and no Qt in the compile commands of
# their sources.
check_qt_free() {
  local name="$1" dir paths=()
  shift
  for dir in "$@"; do [[ -d "src/$dir" ]] && paths+=("src/$dir"); done
  if qt_includes=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Qt[A-Za-z]*/[^>]*|Q[A-Za-z]+)>' "${paths[@]}"); then
    echo "Qt header in $name:"
    echo "$qt_includes"
    failed=1
  fi
  if [[ -f "$build/compile_commands.json" ]]; then
    local pattern
    pattern="$(IFS='|'; echo "$*")"
    if qt_flags=$(grep -E "\"command\": .*src/($pattern)/[^ ]*\.cpp" "$build/compile_commands.json" | grep -iE 'qt[0-9]|/Qt'); then
      echo "$name is compiled against Qt:"
      echo "$qt_flags" | head -5
      failed=1
    fi
  fi
}

# check_links_no_qt NAME FILE: the built FILE, when there is one, loads no Qt library.
check_links_no_qt() {
  [[ -f "$2" ]] || return 0
  if qt_libs=$(ldd "$2" | grep -E 'libQt'); then
    echo "$1 links Qt:"
    echo "$qt_libs"
    failed=1
  fi
}

check_qt_free "the core" "${core_dirs[@]}"
check_qt_free "the tool" "${tool_dirs[@]}"
check_links_no_qt "the core" "$build/libquorvane_core_shared.so"
check_links_no_qt "the tool" "$build/bin/quorvane"

exit "$failed"
