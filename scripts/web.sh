#!/usr/bin/env bash
# Builds the game's web page into <tree>/site: a host build draws the picture file, then
# emscripten builds the game around it.
#   scripts/web.sh <tree> [jobs]
set -euo pipefail
tree=${1:?usage: scripts/web.sh <tree> [jobs]}
jobs=${2:-$(nproc)}
host=$tree/host
# The host tree only draws the picture file: no profile-guided or link-time optimisation.
[ -f "$host/CMakeCache.txt" ] || cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DDAMA_SDL=OFF \
  -DDAMA_PGO=OFF -DDAMA_LTO=OFF
cmake --build "$host" -j "$jobs" --target tarvik_obr
[ -f "$tree/CMakeCache.txt" ] || emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release \
  -DDAMA_PICTURES="$(realpath "$host/data/tarvik.obr")"
cmake --build "$tree" -j "$jobs"
echo "The page is in $tree/site"
