#!/usr/bin/env bash
# Checks that the lines changed since BASE are laid out as .clang-format says, and shows what
# it would change; lines nobody touched keep their layout:
#   scripts/format-check.sh [BASE]
# BASE is HEAD by default: the changes not yet committed. `make check` runs it so.
set -euo pipefail
base=${1:-HEAD}
if ! command -v git-clang-format >/dev/null; then
  echo "scripts/format-check.sh: git-clang-format is missing (scripts/deps.sh test installs it)" >&2
  exit 2
fi
out=$(git clang-format --diff "$base" -- '*.cpp' '*.h')
if [[ $out == diff* ]]; then
  echo "$out"
  echo "Lines changed since $base are not laid out as .clang-format says: git clang-format $base lays them out."
  exit 1
fi
