#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DQV_WERROR=ON
scripts/check-layers.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
