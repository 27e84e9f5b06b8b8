#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs every test, then the threaded ones
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DQV_WERROR=ON
scripts/check-layers.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
scripts/test-tsan.sh -DQV_WERROR=ON
