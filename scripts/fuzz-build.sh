#!/usr/bin/env bash
# The libFuzzer build that the fuzz stage of scripts/test.sh and scripts/fuzz-deep.sh share:
#   scripts/fuzz-build.sh TREE [JOBS]
# configures TREE with clang once and builds every fuzz target in it.
set -euo pipefail
tree=${1:?usage: scripts/fuzz-build.sh TREE [JOBS]}
jobs=${2:-$(nproc)}
[ -f "$tree/CMakeCache.txt" ] || CC=clang CXX=clang++ cmake -S . -B "$tree" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAMA_FUZZ=ON -DDAMA_SDL=OFF
cmake --build "$tree" -j "$jobs" --target fuzz_all
