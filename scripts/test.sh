#!/usr/bin/env bash
# Every test, in this order:
#  1. the Release build's whole suite;
#  2. the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#     (build-asan), with a short self-play soak;
#  3. the tests that drive the SDL backend's threads, and the search's own threads, under
#     ThreadSanitizer (build-tsan);
#  4. the web page built with emscripten (build-web), played in headless Chromium;
#  5. each libFuzzer target for a bounded time, from its committed seed corpus (build-fuzz,
#     clang);
#  6. the Windows build (<prefix>-win) under wine: the engine tool's counts and search, the
#     zip, the programs' resources, the game from the zip in a window, its message box when it
#     cannot start, and the installer's silent install and uninstall;
#  7. a short self-play soak of the Release build in both styles.
# Any failure stops the run with a non-zero status. The sanitizer and fuzz builds are the
# folders <prefix>-asan, <prefix>-tsan, <prefix>-web, <prefix>-fuzz and <prefix>-win, the prefix "build" unless
# DAMA_BUILD_PREFIX names another, so that each developer's tree can have its own.
set -euo pipefail
build=${1:-build}
jobs=$(nproc)
fuzz_seconds=${DAMA_FUZZ_SECONDS:-30}
# Absolute, so that the folders also hold for the programs that run elsewhere (the fuzz targets
# in a temporary folder, the window tests in theirs), whether the prefix was given so or not.
prefix=$(realpath -m "${DAMA_BUILD_PREFIX:-build}")
asan=$prefix-asan tsan=$prefix-tsan web=$prefix-web fuzz=$prefix-fuzz
root=$(pwd)

configure() {  # folder, cmake options...
  local dir=$1; shift
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# The soak's last line is its summary; a violation or a status other than 0 fails the run.
soak() {  # dama-engine binary, options...
  local tool=$1; shift
  local out status=0
  out=$("$tool" selfplay "$@") || status=$?
  local summary=${out##*$'\n'}
  echo "   $summary"
  if [ "$status" -ne 0 ] || [[ $summary != *'"violations":0'* ]]; then
    grep '"violation"' <<<"$out" | head -n 20 || true
    echo "self-play soak failed (status $status)"
    return 1
  fi
}

# A test that waits for a moment that a fault keeps from coming fails after five minutes
# rather than holding the run for ctest's default 25.
echo "== tests (Release)"
ctest --test-dir "$build" --no-tests=error --timeout 300 --output-on-failure -j "$jobs"

echo "== tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
configure "$asan" -DDAMA_SANITIZE=ON
cmake --build "$asan" -j "$jobs"
ctest --test-dir "$asan" --no-tests=error --timeout 300 --output-on-failure -j "$jobs"
echo "   self-play soak (sanitizers)"
soak "$asan/dama-engine" --games 20 --time 1 --style normal --seed 1
soak "$asan/dama-engine" --games 20 --time 1 --style zrava --seed 2
unset ASAN_OPTIONS UBSAN_OPTIONS

# Only the window tests start the SDL backend's threads: they run the window probe and the game
# itself as programs of their own, built here with ThreadSanitizer, which fails them on a race.
# The speaker test measures the sound's timing, which the sanitizer's slowness upsets; it runs
# in the other builds.
window_targets=()
for folder in window window_game; do
  [ -f "tests/$folder/CMakeLists.txt" ] && window_targets+=("test_$folder")
done
if [ ${#window_targets[@]} -gt 0 ]; then
  echo "== window tests (ThreadSanitizer): ${window_targets[*]}"
  configure "$tsan" -DDAMA_TSAN=ON
  cmake --build "$tsan" -j "$jobs" --target tarvik_obr "${window_targets[@]}"
  # A report from any of the programs the tests start lands in $tsan/reports and fails the
  # run, whatever the test itself made of the program's end. Mesa's software renderer, which
  # draws SDL's window on Xvfb, is not instrumented: its own threads and locks are not ours.
  rm -rf "$tsan/reports" && mkdir -p "$tsan/reports"
  printf '%s\n' 'called_from_lib:swrast_dri.so' 'race:swrast_dri.so' >"$tsan/suppressions"
  tsan_options="halt_on_error=1:second_deadlock_stack=1:suppressions=$tsan/suppressions"
  for target in "${window_targets[@]}"; do
    (cd "$tsan/tests/${target#test_}" &&
      TSAN_OPTIONS="$tsan_options:log_path=$tsan/reports/race" "./$target" --gtest_filter=-Window.SpeakerPlaysWholeTonesWithoutClicks)
  done
  if compgen -G "$tsan/reports/race*" >/dev/null; then
    cat "$tsan"/reports/race*
    echo "ThreadSanitizer found data races"
    exit 1
  fi
fi

echo "== search threads (ThreadSanitizer)"
configure "$tsan" -DDAMA_TSAN=ON
cmake --build "$tsan" -j "$jobs" --target test_engine
TSAN_OPTIONS=halt_on_error=1 "$tsan/tests/test_engine" --gtest_filter='Vlakna.*'

echo "== web page (emscripten, headless Chromium)"
scripts/web.sh "$web" "$jobs"
python3 tests/web/page_test.py "$web/site" "$build/test-screens/web"

echo "== fuzz targets (libFuzzer, ${fuzz_seconds} s each)"
[ -f "$fuzz/CMakeCache.txt" ] || CC=clang CXX=clang++ cmake -S . -B "$fuzz" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAMA_FUZZ=ON -DDAMA_SDL=OFF
cmake --build "$fuzz" -j "$jobs" --target fuzz_all
mkdir -p "$fuzz/found" "$fuzz/artifacts"
fuzz_tmp=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && fuzz_tmp=/dev/shm
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  # New inputs go to a scratch folder; the committed corpus is only read. A fixed seed makes
  # the run the same each time: a slower machine only gets less far along the same inputs. The
  # paths are absolute because the targets work in a temporary folder of their own.
  mkdir -p "$fuzz/found/$target"
  log=$fuzz/artifacts/$target.log
  # The targets write their input to a file at every run: in memory, not on the disk.
  if ! TMPDIR=$fuzz_tmp ASAN_OPTIONS=detect_leaks=1 "$fuzz/tests/fuzz/fuzz_$target" \
      -max_total_time="$fuzz_seconds" -seed=1 -print_final_stats=1 \
      -artifact_prefix="$fuzz/artifacts/$target-" \
      "$fuzz/found/$target" "$root/$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $target failed; its input is in $fuzz/artifacts/"
    exit 1
  fi
  echo "   $target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
done

echo "== Windows build under wine"
scripts/windows.sh "$build" "$prefix-win"
python3 tests/windows/windows_test.py "$prefix-win" "$build"

echo "== self-play soak (Release)"
soak "$build/dama-engine" --games 50 --time 1 --style normal --seed 1
soak "$build/dama-engine" --games 50 --time 1 --style zrava --seed 2
echo "== all tests passed"
