#!/usr/bin/env bash
# Installs the system packages the build and the tests need, when they are missing.
# As root it runs apt-get; otherwise it prints the exact command and stops.
set -euo pipefail
packages=(cmake g++ clang libgtest-dev libbenchmark-dev libpng-dev libclang-rt-dev libsdl2-dev libx11-dev xvfb xdotool x11-apps)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  sudo apt-get update && sudo $line"
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y "${missing[@]}" || { apt-get update && apt-get install -y "${missing[@]}"; }
