#!/usr/bin/env bash
# Installs what the command-line tool needs, builds only the tool and cleans the sample text with a
# built-in cleaner.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tool >&2
cmake -S . -B build -G Ninja -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build build --target quorvane -j "$(nproc)" >&2
build/bin/quorvane clean -c "#REMOVE_EXTRA_SPACES" resources/sample.txt
