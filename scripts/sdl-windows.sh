#!/usr/bin/env bash
# SDL2 for the Windows build, cross-built from Debian's own source package, once per machine:
#   scripts/sdl-windows.sh TOOLCHAIN_FILE
# prints the folder it is installed in (a CMake prefix with a static libSDL2). No Debian package
# ships SDL2 for mingw-w64. The source comes through apt with a configuration of its own under
# the cache folder: its own source list (the machine's package sources again as source-package
# ones), package lists and downloads; the machine's /etc/apt is read, never written.
set -euo pipefail
toolchain=$(realpath "$1")
cache=${DAMA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/dama}
# A static library only, without the parts the game does not use (game controllers, force
# feedback, sensors, battery state), which also shortens the build.
# Its source files' names in the library (assertions name them) are relative to the cache
# folder, which holds the user's home: no path of the building machine reaches the programs.
options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DCMAKE_C_FLAGS=-ffile-prefix-map=$cache=.)
# Another choice of options or compiler is another build.
stamp=$( (echo "${options[*]}"; cat "$toolchain") | md5sum | cut -c 1-12)
# An earlier version of this script enabled source packages in /etc/apt itself; what it wrote
# there goes (and only that).
for old in /etc/apt/sources.list.d/dama-deb-src.sources /etc/apt/sources.list.d/dama-deb-src.list; do
  [ -e "$old" ] || continue
  if rm -f "$old" 2>/dev/null; then
    echo "Removed $old, which an earlier build left" >&2
  else
    echo "Note: $old was left by an earlier build; it may be removed" >&2
  fi
done

prefix=$cache/sdl2-windows-$stamp
if [ -f "$prefix/built" ]; then
  echo "$prefix"
  exit 0
fi

# Every enabled package source of the machine again as a source-package source: deb822 stanzas
# with their Types made deb-src, and one-line "deb" entries made "deb-src".
derive_sources() {  # folder for the new lists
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
  ' /etc/apt/sources.list.d/*.sources >"$1/machine.sources"
  awk '/^[[:space:]]*deb[[:space:]]/ { sub(/deb/, "deb-src"); print }' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | grep -v '^$' >"$1/machine.list" || true
  shopt -u nullglob
}

# The working folders are the build's own, so that two builds of different options at once
# do not share them.
apt_dir=$cache/apt-$stamp
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
derive_sources "$apt_dir/sources.list.d"
apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
  -o Dir::State="$apt_dir/state" -o Dir::Cache="$apt_dir/cache")
# As root apt downloads as its own user, who cannot write into this user's cache folder.
[ "$(id -u)" -ne 0 ] || apt_options+=(-o APT::Sandbox::User=root)
apt-get "${apt_options[@]}" -qq update >&2

work=$cache/sdl2-source-$stamp
mkdir -p "$work"
cd "$work"
rm -rf "$work"/*
apt-get "${apt_options[@]}" source --download-only libsdl2 >&2
dsc=$(ls "$work"/libsdl2_*.dsc | head -n 1)
# apt checked the files against the archive's signed index; dpkg-source would check the
# uploader's signature too, with a key this machine has no reason to hold, and warn of it.
dpkg-source --no-check -x "$dsc" src >&2
cmake -S src -B build -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >&2
cmake --build build -j "${JOBS:-$(nproc)}" >&2
cmake --install build >&2
touch "$prefix/built"
cd / && rm -rf "$work" "$apt_dir"
echo "$prefix"
