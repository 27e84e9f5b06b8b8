#!/usr/bin/env bash
# Builds the test programs that start threads (CTest label "threads") with ThreadSanitizer into
# build-tsan/ and runs them; the first race reported fails the run. Extra arguments go to CMake's
# configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/deps.sh"
cmake -S . -B build-tsan -G Ninja -DQV_SANITIZE=thread -DQV_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build build-tsan --target thread_tests -j "$(nproc)"
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp ${TSAN_OPTIONS:-}" \
  ctest --test-dir build-tsan -L threads --output-on-failure -j "$(nproc)"
