#!/usr/bin/env bash
# Configures and builds into build/ (tools in build/bin/), or into $QV_BUILD_DIR when set. Extra
# arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/deps.sh"
build_dir="${QV_BUILD_DIR:-build}"
# A compiler cache, where one is installed, makes rebuilds of other trees cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build_dir" -G Ninja -DQV_BUILD_TESTS=ON "${launcher[@]}" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
