#!/bin/bash
# Compares replace-all throughput with GNU sed and perl on one generated input (default 100 MB of
# UTF-8 words, about 10 % numbers and 10 % the word "needle"):
#   regular expression  ([0-9]+) -> #$1        literal  needle -> thread
# Usage: bench/find_replace_compare.sh [build-dir] [megabytes]
# The benchmark binary is built with -DQV_BUILD_BENCH=ON in build-dir (default: build). Our figure
# is the replace-all on text already in memory; sed and perl read the file and write to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
megabytes=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/input.txt

python3 - "$input" "$megabytes" <<'PY'
import random, sys
path, size = sys.argv[1], int(sys.argv[2]) * 1000 * 1000
words = ["alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel", "india", "juliet", "kilo", "lima"]
rng = random.Random(42)
parts, length, count = [], 0, 0
while length < size:
    roll = rng.randrange(100)
    token = "needle" if roll < 12 else str(rng.randrange(10000, 100000)) if roll < 26 else rng.choice(words)
    count += 1
    token += "\n" if count % 12 == 0 else " "
    parts.append(token)
    length += len(token)
with open(path, "w") as out:
    out.write("".join(parts))
PY
bytes=$(stat -c %s "$input")

cmake --build "$build" --target FindReplaceBench >/dev/null 2>&1 || test -x "$build/bin/FindReplaceBench"
ours() {  # benchmark name -> MB/s
  QV_FIND_REPLACE_INPUT=$input "$build/bin/FindReplaceBench" --benchmark_filter="^$1/" \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
    awk '/_median/ { for (i = 1; i <= NF; i++) if ($i ~ /^MB\/s=/) { sub(/MB\/s=/, "", $i); sub(/\/s$/, "", $i); print $i } }'
}
tool() {  # command... -> MB/s (best of 3)
  local best=0
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" < "$input" > /dev/null
    end=$(date +%s.%N)
    best=$(awk -v b="$bytes" -v s="$start" -v e="$end" -v best="$best" \
      'BEGIN { r = b / 1e6 / (e - s); print (r > best ? r : best) }')
  done
  printf '%.1f' "$best"
}

export LC_ALL=C.UTF-8
printf 'input: %.1f MB\n' "$(awk -v b="$bytes" 'BEGIN { print b / 1e6 }')"
printf '%-22s %10s %10s %10s\n' "replace-all (MB/s)" quorvane "GNU sed" perl
printf '%-22s %10.1f %10s %10s\n' "regex ([0-9]+)->#\$1" "$(ours BM_RegexReplaceAll)" \
  "$(tool sed -E 's/([0-9]+)/#\1/g')" "$(tool perl -pe 's/([0-9]+)/#$1/g')"
printf '%-22s %10.1f %10s %10s\n' "literal needle" "$(ours BM_LiteralReplaceAll)" \
  "$(tool sed 's/needle/thread/g')" "$(tool perl -pe 's/needle/thread/g')"
