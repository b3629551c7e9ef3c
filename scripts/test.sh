#!/usr/bin/env bash
# Every test, stage by stage, in this order:
#   release  the Release build's whole suite but the package tests;
#   package  the Debian package of the Release build, unpacked and checked;
#   asan     the suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#            (<prefix>-asan), but the package tests, with a short self-play soak;
#   tsan     the tests that drive the SDL backend's threads, and the search's own threads,
#            under ThreadSanitizer (<prefix>-tsan);
#   web      the web page built with emscripten (<prefix>-web), played in headless Chromium,
#            and its threads searching as the native program does on one;
#   fuzz     each libFuzzer target for a bounded time, from its committed seed corpus
#            (<prefix>-fuzz, clang);
#   windows  the Windows build (<prefix>-win) under wine: the engine tool's counts and search,
#            the zip, the programs' resources, the game from the zip in a window, its message
#            box when it cannot start, and the installer's silent install and uninstall;
#   soak     a short self-play soak of the Release build in both styles.
# Usage: scripts/test.sh [BUILD [STAGE...]]: BUILD is the Release build ("build"), which release,
# package, windows and soak use as it is; with no STAGE every stage runs. Any failure stops the
# run with a non-zero status. The prefix is "build" unless DAMA_BUILD_PREFIX names another, so
# that each developer's tree can have its own; JOBS sets the parallel jobs (every core).
set -euo pipefail
build=${1:-build}
stages=("${@:2}")
all_stages=(release package asan tsan web fuzz windows soak)
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
  if [[ " ${all_stages[*]} " != *" $stage "* ]]; then
    echo "no stage $stage; the stages are: ${all_stages[*]}" >&2
    exit 2
  fi
done
jobs=${JOBS:-$(nproc)}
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
ctest_in() {  # tree, ctest options...
  local dir=$1; shift
  ctest --test-dir "$dir" --no-tests=error --timeout 300 --output-on-failure -j "$jobs" "$@"
}
package_tests='^Package\.'

stage_release() {
echo "== tests (Release)"
ctest_in "$build" -E "$package_tests"
}

stage_package() {
echo "== the Debian package (Release)"
ctest_in "$build" -R "$package_tests"
}

# The package tests would pack a package of sanitizer programs that nothing uses.
stage_asan() {
echo "== tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
configure "$asan" -DDAMA_SANITIZE=ON
cmake --build "$asan" -j "$jobs"
ctest_in "$asan" -E "$package_tests"
echo "   self-play soak (sanitizers)"
soak "$asan/dama-engine" --games 20 --time 1 --style normal --seed 1
soak "$asan/dama-engine" --games 20 --time 1 --style zrava --seed 2
unset ASAN_OPTIONS UBSAN_OPTIONS
}

stage_tsan() {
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
}

stage_web() {
echo "== web page (emscripten, headless Chromium)"
scripts/web.sh "$web" "$jobs"
python3 tests/web/page_test.py "$web/site" "$build/dama-engine" "$build/test-screens/web"
# A game with a friend: the Release build's server and window game against the page.
python3 tests/web/friend_test.py "$web/site" "$build/dama-server" "$build/dama" "$build/test-screens/friend"
cmake --build "$web" -j "$jobs" --target dama-engine
python3 tests/web/threads_test.py "$web/site" "$web/bench" "$build/dama-engine"
}

stage_fuzz() {
echo "== fuzz targets (libFuzzer, ${fuzz_seconds} s each)"
scripts/fuzz-build.sh "$fuzz" "$jobs"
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
}

stage_windows() {
echo "== Windows build under wine"
scripts/windows.sh "$build" "$prefix-win"
python3 tests/windows/windows_test.py "$prefix-win" "$build"
}

stage_soak() {
echo "== self-play soak (Release)"
soak "$build/dama-engine" --games 50 --time 1 --style normal --seed 1
soak "$build/dama-engine" --games 50 --time 1 --style zrava --seed 2
}

for stage in "${stages[@]}"; do "stage_$stage"; done
echo "== passed: ${stages[*]}"
