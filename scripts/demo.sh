#!/usr/bin/env bash
# Builds the tool and cleans the sample text with a built-in cleaner.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >&2
build/bin/quorvane clean -c "#REMOVE_EXTRA_SPACES" resources/sample.txt
