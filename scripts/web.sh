#!/usr/bin/env bash
# Builds the game's web page into <tree>/site: a host build draws the picture file and makes
# the icon maker, then emscripten builds the game around them.
#   scripts/web.sh <tree> [jobs]
set -euo pipefail
tree=${1:?usage: scripts/web.sh <tree> [jobs]}
jobs=${2:-$(nproc)}
host=$tree/host
# The host tree only draws the picture file and the icons: no profile-guided or link-time optimisation.
[ -f "$host/CMakeCache.txt" ] || cmake -S . -B "$host" -DCMAKE_BUILD_TYPE=Release -DDAMA_SDL=OFF \
  -DDAMA_PGO=OFF -DDAMA_LTO=OFF
cmake --build "$host" -j "$jobs" --target tarvik_obr ikona
emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DDAMA_PICTURES="$(realpath "$host/data/tarvik.obr")" \
  -DDAMA_IKONA="$(realpath "$host/tools/ikona/ikona")" >/dev/null
cmake --build "$tree" -j "$jobs"
echo "The page is in $tree/site"
