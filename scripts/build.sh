#!/usr/bin/env bash
# Configures and builds into build/ (tools in build/bin/). Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/deps.sh"
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build -j "$(nproc)"
