#!/usr/bin/env bash
# SDL2 for the Windows build, cross-built from Debian's own source package, once per machine:
#   scripts/sdl-windows.sh TOOLCHAIN_FILE
# prints the folder it is installed in (a CMake prefix with a static libSDL2). No Debian package
# ships SDL2 for mingw-w64. The source comes through apt: where no source packages are enabled,
# they are enabled by a file that repeats the machine's own package sources as source ones.
set -euo pipefail
toolchain=$(realpath "$1")
cache=${DAMA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dama}
# A static library only, without the parts the game does not use (game controllers, force
# feedback, sensors, battery state), which also shortens the build.
options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF)
# Another choice of options or compiler is another build.
stamp=$( (echo "${options[*]}"; cat "$toolchain") | md5sum | cut -c 1-12)
prefix=$cache/sdl2-windows-$stamp
if [ -f "$prefix/built" ]; then
  echo "$prefix"
  exit 0
fi

# Every enabled package source of the machine again as a source-package source: deb822 stanzas
# with their Types made deb-src, and one-line "deb" entries made "deb-src".
derive_sources() {
  local list=/etc/apt/sources.list.d/dama-deb-src
  shopt -s nullglob
  awk '
    function flush() { if (types ~ /(^| )deb( |$)/ && !disabled && body != "") printf "Types: deb-src\n%s\n", body; types = ""; body = ""; disabled = 0 }
    FNR == 1 { flush() }
    /^[[:space:]]*#/ { next }
    /^[[:space:]]*$/ { flush(); next }
    /^Types:/ { types = $0; sub(/^Types:[[:space:]]*/, "", types); next }
    /^Enabled:[[:space:]]*[Nn]o/ { disabled = 1 }
    { body = body $0 "\n" }
    END { flush() }
  ' /etc/apt/sources.list.d/*.sources >"$list.sources"
  awk '/^[[:space:]]*deb[[:space:]]/ { sub(/deb/, "deb-src"); print }' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | grep -v '^$' >"$list.list" || true
  [ -s "$list.sources" ] || rm -f "$list.sources"
  [ -s "$list.list" ] || rm -f "$list.list"
}

work=$cache/sdl2-source
mkdir -p "$work"
cd "$work"
if ! apt-get source --print-uris libsdl2 >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "SDL2's source package is not available: enable Debian's source packages (deb-src) and run" >&2
    echo "  sudo apt-get update" >&2
    exit 1
  fi
  echo "Enabling source packages from the machine's package sources" >&2
  derive_sources
  apt-get update >&2 || true
fi
rm -rf "$work"/*
apt-get source --download-only libsdl2 >&2
dsc=$(ls "$work"/libsdl2_*.dsc | head -n 1)
dpkg-source -x "$dsc" src >&2
cmake -S src -B build -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build build -j "$(nproc)" >&2
cmake --install build >&2
touch "$prefix/built"
cd / && rm -rf "$work"
echo "$prefix"
