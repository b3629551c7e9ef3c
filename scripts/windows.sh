#!/usr/bin/env bash
# The Windows build, cross-built with mingw-w64:
#   scripts/windows.sh NATIVE_BUILD WINDOWS_BUILD
# leaves WINDOWS_BUILD/dama.exe, WINDOWS_BUILD/dama-engine.exe,
# WINDOWS_BUILD/dama-VERSION-windows.zip (both programs, the picture file, how to play, the
# licence and the third-party notices), WINDOWS_BUILD/dama-VERSION-setup.exe, the installer of
# the same files, and their WINDOWS_BUILD/SHA256SUMS. The native build's picture maker draws the
# picture file and its icon maker the programs' icon; SDL2 comes from scripts/sdl-windows.sh,
# built once per machine. JOBS sets the parallel jobs (every core). Every file in the zip and the installer is dated by
# SOURCE_DATE_EPOCH (the last commit's time unless set), so the same sources give the same bytes.
set -euo pipefail
native=$1 win=$2
jobs=${JOBS:-$(nproc)}
toolchain=cmake/mingw-w64.cmake
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}

cmake --build "$native" -j "$jobs" --target tarvik_obr ikona
sdl=$(JOBS=$jobs scripts/sdl-windows.sh "$toolchain")
# The programs' icon, drawn where the resource compiler takes it from.
mkdir -p "$win"
"$native/tools/ikona/ikona" "$win/dama.ico"
cmake --no-warn-unused-cli -S . -B "$win" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DSDL2_DIR="$sdl/lib/cmake/SDL2" -DDAMA_ICON_FILE="$(realpath "$win/dama.ico")" >/dev/null
cmake --build "$win" -j "$jobs" --target dama dama-engine

setting() { sed -n "s/^$1:[A-Z]*=//p" "$win/CMakeCache.txt"; }
version=$(setting CMAKE_PROJECT_VERSION)
url=$(setting DAMA_URL)
zip=dama-$version-windows.zip setup=dama-$version-setup.exe
stage=$win/zip/dama
rm -rf "$win/zip" "$win"/dama-*-windows.zip "$win"/dama-*-setup.exe "$win/SHA256SUMS"
mkdir -p "$stage"
for program in dama.exe dama-engine.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$program" "$win/$program"
done
cp "$native/data/tarvik.obr" "$stage/"
# Texts with the line ends Notepad wants.
for text in packaging/windows/README.txt LICENSE NOTICES.txt; do
  name=$(basename "$text" .txt).txt
  sed "s/@VERSION@/$version/g; s/\$/\r/" "$text" >"$stage/$name"
done
files=(dama.exe dama-engine.exe tarvik.obr README.txt LICENSE.txt NOTICES.txt)
touch -d "@$SOURCE_DATE_EPOCH" "${files[@]/#/$stage/}"
(cd "$win/zip" && cmake -E tar cf "../$zip" --format=zip "${files[@]/#/dama/}")
# The installer of the same files (packaging/windows/dama.nsi).
makensis -INPUTCHARSET UTF8 -V2 -DVERSION="$version" -DCOPYRIGHT="$(setting DAMA_COPYRIGHT)" \
  ${url:+-DURL="$url"} -DSTAGE="$(realpath "$stage")" -DICON="$(realpath "$win/dama.ico")" \
  -DOUTFILE="$(realpath "$win")/$setup" packaging/windows/dama.nsi >&2
rm -rf "$win/zip"
(cd "$win" && sha256sum "$zip" "$setup" >SHA256SUMS)
echo "$win/$zip"
echo "$win/$setup"
echo "$win/SHA256SUMS"
