#!/usr/bin/env bash
# Every test: the unit and end-to-end tests of the Release build.
set -euo pipefail
build=${1:-build}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
