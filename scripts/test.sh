#!/usr/bin/env bash
# Every test: the Release build's tests, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the tests that drive the window's threads under
# ThreadSanitizer.
set -euo pipefail
build=${1:-build}
jobs=$(nproc)

echo "== tests (Release)"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

configure() {  # folder, cmake options...
  local dir=$1; shift
  [ -f "$dir/CMakeCache.txt" ] || cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$jobs"
}

echo "== tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
configure build-asan -DDAMA_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== window tests (ThreadSanitizer)"
configure build-tsan -DDAMA_TSAN=ON
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -R 'Window'
