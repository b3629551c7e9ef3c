#!/usr/bin/env bash
# A deep run of the libFuzzer targets, far longer than the fuzz stage of `make test` and not
# part of it: each target in turn, with several worker processes (libFuzzer's fork mode), until
# it has run a given number of inputs or a given time has passed. Usage:
#   scripts/fuzz-deep.sh [target...]        every target of tests/fuzz/corpus/ when none is named
# Settings (environment):
#   DAMA_FUZZ_RUNS     inputs to run per target (10000000)
#   DAMA_FUZZ_TIME     seconds per target at the most, 0 for no limit (0)
#   DAMA_FUZZ_WORKERS  worker processes at once (4)
#   DAMA_FUZZ_TIMEOUT  seconds one input may take before it counts as a hang (25)
#   DAMA_BUILD_PREFIX  the fuzz build is <prefix>-fuzz, as in scripts/test.sh ("build")
# Each target works on a copy of its committed corpus and regression inputs in <prefix>-fuzz/deep/<target>/corpus, so
# tests/fuzz/corpus/ is only read; the faults found land in <prefix>-fuzz/deep/<target>/found/.
# The run goes on after a fault, and ends with a table: the inputs run, the coverage (covered
# edges, features) of the committed corpus and of the grown one, the time, the faults found.
# The status is 1 when any target found a fault.
set -euo pipefail
runs=${DAMA_FUZZ_RUNS:-10000000}
time_limit=${DAMA_FUZZ_TIME:-0}
workers=${DAMA_FUZZ_WORKERS:-4}
timeout=${DAMA_FUZZ_TIMEOUT:-25}
fuzz=${DAMA_BUILD_PREFIX:-build}-fuzz
root=$(pwd)
# The targets write their input to a file for every run; on a disk the file system's
# write-back on each rewrite makes them wait for the disk, in memory they run many times faster.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

scripts/fuzz-build.sh "$fuzz" "$workers"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in tests/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi

# Covered edges and features of a corpus, as "cov ft": one pass over it, nothing new tried.
coverage() {  # binary, corpus folder
  "$1" -runs=0 "$2" 2>&1 | sed -n 's/.*INITED cov: \([0-9]*\) ft: \([0-9]*\).*/\1 \2/p' | tail -n 1
}

table=()
status=0
for target in "${targets[@]}"; do
  binary=$root/$fuzz/tests/fuzz/fuzz_$target
  work=$root/$fuzz/deep/$target
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/found"
  cp tests/fuzz/corpus/"$target"/* "$work/corpus/"
  [ -d "tests/fuzz/regressions/$target" ] && cp tests/fuzz/regressions/"$target"/* "$work/corpus/"
  read -r cov0 ft0 <<<"$(coverage "$binary" "$work/corpus")"
  echo "== $target: $runs inputs or ${time_limit} s (0: no limit), $workers workers (log: $work/log)"
  started=$(date +%s)
  # Fork mode keeps one corpus across the workers and counts their inputs together;
  # -ignore_crashes keeps it going after a fault, whose input it leaves in found/.
  (cd "$work" && "$binary" -fork="$workers" -runs="$runs" -max_total_time="$time_limit" \
      -timeout="$timeout" -ignore_crashes=1 -print_final_stats=1 -artifact_prefix="$work/found/" \
      "$work/corpus" >"$work/log" 2>&1) || true
  seconds=$(( $(date +%s) - started ))
  executed=$(sed -n -e 's/^INFO: fuzzed for \([0-9]*\) iterations.*/\1/p' \
    -e 's/^#\([0-9]*\): cov:.*/\1/p' "$work/log" | sort -n | tail -n 1)
  read -r cov1 ft1 <<<"$(coverage "$binary" "$work/corpus")"
  found=$(find "$work/found" -type f | wc -l)
  [ "$found" -eq 0 ] || status=1
  table+=("$(printf '%-13s %12s %7s %7s %7s %7s %7s %6s' "$target" "${executed:-?}" \
    "$cov0" "$ft0" "$cov1" "$ft1" "$seconds" "$found")")
  tail -n 1 "$work/log"
done

printf '%-13s %12s %7s %7s %7s %7s %7s %6s\n' target inputs cov-seed ft-seed cov-end ft-end seconds faults
printf '%s\n' "${table[@]}"
exit "$status"
