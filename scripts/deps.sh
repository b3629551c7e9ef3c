#!/usr/bin/env bash
# Installs the system packages of the named sets, when they are missing:
#   scripts/deps.sh SET...
# Each make target names the set it needs; a set may take in another. As root it runs apt-get;
# otherwise it prints the exact command and stops. The few JavaScript packages a set needs come
# from npm into the user's cache (npm_folder), never into the system.
set -euo pipefail

packages_of() {  # set name
  case $1 in
    # Building and running the game in a window: the picture maker writes its PNGs with libpng,
    # and a game with a friend over https speaks TLS with OpenSSL.
    game) echo cmake g++ libpng-dev libsdl2-dev libssl-dev ;;
    # The web page: the host build draws the pictures, emscripten builds the game.
    web) echo cmake g++ libpng-dev emscripten ;;
    # The game server: HTTP and WebSocket (Boost's Asio and Beast), its store and messages.
    server) echo cmake g++ libboost1.81-dev libsqlite3-dev nlohmann-json3-dev ;;
    # Every test: GoogleTest, clang with its fuzzer runtime, clang-format for the layout of
    # changed lines, and the X server and tools the window tests drive the real window with.
    test) packages_of game; packages_of server; packages_of package; packages_of windows
          echo clang clang-format libgtest-dev libclang-rt-dev libx11-dev xvfb xdotool x11-apps x11-utils desktop-file-utils appstream groff-base
          # and the certificates of the https game with a friend, made by the test
          echo openssl
          # and the page, in a real browser driven through WebDriver
          packages_of web; echo chromium chromium-driver
          # and Debian's own checker of the package
          echo lintian
          # and the Windows programs under wine
          echo wine wine64 ;;
    # Making the Debian package: CPack finds the libraries' packages with dpkg-shlibdeps
    # (dpkg-dev), and the programs among the files with file.
    package) packages_of game; packages_of server; echo dpkg-dev file ;;
    # The Windows build: the posix thread model's cross compiler, apt's source-package tools
    # for SDL2's source, and NSIS for the installer.
    windows) packages_of game; echo g++-mingw-w64-x86-64-posix dpkg-dev nsis ;;
    *) echo "scripts/deps.sh: unknown package set \"$1\"" >&2; return 1 ;;
  esac
}

# npm packages by set, at fixed versions: axe-core checks the page's accessibility in its tests.
npm_packages_of() {  # set name
  case $1 in
    test) echo axe-core@4.10.2 ;;
  esac
}
npm_folder=${XDG_CACHE_HOME:-$HOME/.cache}/dama/npm

install_npm() {  # set names
  local wanted=()
  for set in "$@"; do
    for p in $(npm_packages_of "$set"); do
      [ -f "$npm_folder/node_modules/${p%@*}/package.json" ] &&
        grep -q "\"version\": \"${p##*@}\"" "$npm_folder/node_modules/${p%@*}/package.json" || wanted+=("$p")
    done
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  echo "Installing from npm into $npm_folder: ${wanted[*]}"
  mkdir -p "$npm_folder"
  npm install --prefix "$npm_folder" --no-save --no-audit --no-fund "${wanted[@]}" >/dev/null
}

[ $# -gt 0 ] || { echo "usage: scripts/deps.sh SET... (game, server, web, test, package, windows)" >&2; exit 2; }
packages=()
for set in "$@"; do
  list=$(packages_of "$set") || exit 2
  packages+=($list)  # split on the spaces and lines between the names
done

# npm itself from the archive only where there is none (a Node.js of its own brings one).
for set in "$@"; do
  [ -n "$(npm_packages_of "$set")" ] && ! command -v npm >/dev/null && packages+=(npm)
done

missing=()
for p in "${packages[@]}"; do
  [[ " ${missing[*]} " == *" $p "* ]] && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  install_npm "$@"
  exit 0
fi
line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  sudo apt-get update && sudo $line"
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; }
install_npm "$@"
