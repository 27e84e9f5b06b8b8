#!/usr/bin/env bash
# Configures and builds into build/ (tools in build/bin/), or into $QV_BUILD_DIR when set. Extra
# arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/deps.sh"
build_dir="${QV_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
