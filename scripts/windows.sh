#!/usr/bin/env bash
# The Windows build, cross-built with mingw-w64:
#   scripts/windows.sh NATIVE_BUILD WINDOWS_BUILD
# leaves WINDOWS_BUILD/dama.exe, WINDOWS_BUILD/dama-engine.exe, WINDOWS_BUILD/dama-windows.zip
# (both programs, the picture file, how to play) and WINDOWS_BUILD/dama-setup.exe, the installer
# of the same files. The native build's picture maker draws the
# picture file and its icon maker the programs' icon; SDL2 comes from scripts/sdl-windows.sh,
# built once per machine.
set -euo pipefail
native=$1 win=$2
jobs=$(nproc)
toolchain=cmake/mingw-w64.cmake

cmake --build "$native" -j "$jobs" --target tarvik_obr ikona
sdl=$(scripts/sdl-windows.sh "$toolchain")
# The programs' icon, drawn where the resource compiler takes it from.
mkdir -p "$win"
"$native/tools/ikona/ikona" "$win/dama.ico"
cmake --no-warn-unused-cli -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DSDL2_DIR="$sdl/lib/cmake/SDL2" -DDAMA_ICON_FILE="$(realpath "$win/dama.ico")" >/dev/null
cmake --build "$win" -j "$jobs" --target dama dama-engine

stage=$win/zip/dama
rm -rf "$win/zip" "$win/dama-windows.zip"
mkdir -p "$stage"
for program in dama.exe dama-engine.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$program" "$win/$program"
done
cp "$native/data/tarvik.obr" "$stage/"
sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"
(cd "$win/zip" && cmake -E tar cf ../dama-windows.zip --format=zip dama)
# The installer of the same files (packaging/windows/dama.nsi).
setting() { sed -n "s/^$1:[A-Z]*=//p" "$win/CMakeCache.txt"; }
makensis -INPUTCHARSET UTF8 -V2 -DVERSION="$(setting CMAKE_PROJECT_VERSION)" \
  -DCOPYRIGHT="$(setting DAMA_COPYRIGHT)" -DSTAGE="$(realpath "$stage")" -DICON="$(realpath "$win/dama.ico")" \
  -DOUTFILE="$(realpath "$win")/dama-setup.exe" packaging/windows/dama.nsi >&2
rm -rf "$win/zip"
echo "$win/dama-windows.zip"
echo "$win/dama-setup.exe"
