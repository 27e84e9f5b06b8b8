#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors with g++ and with clang++, runs every
# test of both builds, then the threaded ones under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# The benchmarks are built here only, so that they cannot rot; they are run by hand.
scripts/build.sh -DQV_WERROR=ON -DQV_BUILD_BENCH=ON
scripts/check-layers.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The same tree with clang, whose build adds the fuzz targets and replays their seed corpora. It
# builds the application's code, for clang's warnings, and runs the core's tests a second time.
QV_BUILD_DIR=build-clang scripts/build.sh -DQV_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQV_FUZZ=ON -DQV_BUILD_BENCH=OFF -DQV_BUILD_DESKTOP_TESTS=OFF
ctest --test-dir build-clang --output-on-failure -j "$(nproc)"
scripts/test-tsan.sh -DQV_WERROR=ON
