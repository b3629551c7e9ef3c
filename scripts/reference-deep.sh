#!/usr/bin/env bash
# The engine's search against the reference search (tests/reference) on a wide corpus: one part
# of it on each core, side by side, then a table of the positions, searches and mismatches by
# kind of position. Fails when any search differs; the first mismatches of each part follow the
# table, with the dama-engine command that shows each.
#
#   scripts/reference-deep.sh [build]
#
# DAMA_REFERENCE_POSITIONS (100000), DAMA_REFERENCE_DEPTH (9), DAMA_REFERENCE_THREADS (1,2,3,8,3+,8!)
# and DAMA_REFERENCE_SEED (1) choose the run; DAMA_REFERENCE_JOBS the parts (one per core).
set -euo pipefail
build=${1:-build}
jobs=${DAMA_REFERENCE_JOBS:-$(nproc)}
export DAMA_REFERENCE_POSITIONS=${DAMA_REFERENCE_POSITIONS:-100000}
export DAMA_REFERENCE_DEPTH=${DAMA_REFERENCE_DEPTH:-9}
export DAMA_REFERENCE_THREADS=${DAMA_REFERENCE_THREADS:-1,2,3,8,3+,8!}
export DAMA_REFERENCE_PARTS=$jobs
program=$build/tests/reference/test_reference
cmake --build "$build" -j "$jobs" --target test_reference

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "== $DAMA_REFERENCE_POSITIONS positions to $DAMA_REFERENCE_DEPTH plies on" \
  "$DAMA_REFERENCE_THREADS threads, $jobs parts"
start=$(date +%s)
pids=()
for ((part = 0; part < jobs; part++)); do
  "$program" --gtest_filter="Korpus/Premysleni.*/$part" >"$logs/$part.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
seconds=$(($(date +%s) - start))

# Each part prints a REFERENCE line per kind: positions=, comparisons= (one per position and
# thread count) and mismatches=.
cat "$logs"/*.log | awk -v seconds="$seconds" '
  /^REFERENCE part=/ {
    match($0, /kind="[^"]*"/); kind = substr($0, RSTART + 6, RLENGTH - 7)
    if (!(kind in positions)) order[++kinds] = kind
    for (i = 1; i <= NF; i++) {
      split($i, kv, "=")
      if (kv[1] == "positions") positions[kind] += kv[2]
      if (kv[1] == "comparisons") comparisons[kind] += kv[2]
      if (kv[1] == "mismatches") mismatches[kind] += kv[2]
    }
  }
  END {
    printf "%-22s %10s %12s %11s\n", "kind", "positions", "comparisons", "mismatches"
    for (k = 1; k <= kinds; k++)
      printf "%-22s %10d %12d %11d\n", order[k], positions[order[k]], comparisons[order[k]], mismatches[order[k]]
    printf "time: %d s\n", seconds
  }'

if [ "$failed" -ne 0 ]; then
  for log in "$logs"/*.log; do
    # The failure message of a part: its mismatches in full, as the test prints them.
    sed -n '/searches differ from the reference/,/^\[  FAILED  \]/p' "$log" | sed '$d'
  done
  grep -L 'REFERENCE part=.* kind="all"' "$logs"/*.log | while read -r log; do
    echo "a part did not finish:"
    tail -n 20 "$log"
  done
  echo "the engine differs from the reference"
  exit 1
fi
echo "== the engine searched every position as the reference does"
