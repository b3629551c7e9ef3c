#!/usr/bin/env bash
# The Debian package as a user gets it, one check a call:
#   paket.sh make|contents|entries|depends|policy|start|pictures BUILD WORK
# "make" builds the package with CPack and unpacks it with dpkg -x into WORK/root; the other
# checks look at that tree, "policy" at the package through Debian's own checker. "start" runs the unpacked game on an Xvfb server of its own from a
# folder that holds nothing of the game's; "pictures" does the same with the unpacked picture
# file spoilt, which must then be refused: so the game is seen to read the package's own copy
# and not the one the build left behind.
set -euo pipefail
check=$1 build=$2 work=$3
root=$work/root

fail() { echo "FAIL: $*" >&2; exit 1; }

case $check in
make)
  rm -rf "$work" && mkdir -p "$work"
  rm -rf "$build/package"
  (cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
  debs=("$build"/package/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $build/package"
  cp "${debs[0]}" "$work/dama.deb"
  dpkg -x "$work/dama.deb" "$root"
  ;;

contents)
  id=$(basename "$root"/usr/share/applications/*.desktop .desktop)
  [[ $id =~ ^[a-z0-9]+(\.[a-z0-9_]+)+$ ]] || fail "desktop id \"$id\" is not lower-case reverse-DNS"
  for f in games/dama games/dama-engine share/dama/tarvik.obr share/dama/ikona.rgba share/applications/$id.desktop \
      share/metainfo/$id.metainfo.xml share/man/man6/dama.6.gz share/man/man6/dama-engine.6.gz \
      share/doc/dama/copyright share/doc/dama/changelog.gz \
      share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
    [ -s "$root/usr/$f" ] || fail "usr/$f is not in the package"
  done
  [ -x "$root/usr/games/dama" ] && [ -x "$root/usr/games/dama-engine" ] || fail "the programs are not executable"
  [ ! -e "$root/usr/bin" ] || fail "programs in usr/bin: $(ls "$root/usr/bin")"
  # The changelog's newest entry is this version's.
  version=$(dpkg-deb -f "$work/dama.deb" Version)
  zcat "$root/usr/share/doc/dama/changelog.gz" | head -n 1 | grep -q "^dama ($version) " || fail "the changelog does not start with $version"
  ;;

entries)
  desktop=("$root"/usr/share/applications/*.desktop)
  desktop-file-validate "${desktop[@]}" || fail "desktop entry"
  grep -qx 'Categories=Game;BoardGame;' "${desktop[0]}" || fail "not in the Game and BoardGame categories"
  # The window's class (tests/window) is the entry's id, so docks put the window under the entry.
  id=$(basename "${desktop[0]}" .desktop)
  grep -qx "StartupWMClass=$id" "${desktop[0]}" || fail "the entry does not name the window's class $id"
  appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml || fail "metainfo"
  for page in "$root"/usr/share/man/man6/*.6.gz; do
    warnings=$(zcat "$page" | groff -man -ww -z -K utf8 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  done
  ;;

depends)
  depends=$(dpkg-deb -f "$work/dama.deb" Depends)
  echo "Depends: $depends"
  for p in libsdl2-2.0-0 libc6 libstdc++6; do
    [[ ", $depends" == *", $p "* || ", $depends," == *", $p,"* ]] || fail "no dependency on $p"
  done
  ;;

policy)
  # No error and no warning; the notes below them (the hardening it finds wanting) are shown.
  # Its scratch files in the check's own folder, not the system's.
  status=0
  mkdir -p "$work/lintian-tmp"
  report=$(TMPDIR=$work/lintian-tmp lintian --fail-on error,warning "$work/dama.deb" 2>&1) || status=$?
  rm -rf "$work/lintian-tmp"
  grep -v 'running with root privileges' <<<"$report" || true
  [ $status -eq 0 ] || fail "lintian finds errors or warnings (status $status)"
  ;;

start|pictures)
  run=$work/$check && rm -rf "$run" && mkdir -p "$run/here" "$run/data"
  game=$run/root && cp -a "$root" "$game"
  [ "$check" = pictures ] && head -c 100 "$root/usr/share/dama/tarvik.obr" >"$game/usr/share/dama/tarvik.obr"
  exec 3>"$run/display"
  # -noreset: the xdotool searches below connect and go, and a server that resets whenever its
  # last client leaves can refuse the game at that moment.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$run/xvfb.log" 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null || true; [ -n "${pid:-}" ] && kill $pid 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
  [ -s "$run/display" ] || fail "Xvfb did not start"
  # As on a machine with no sound card and no session: neither says a word on standard error.
  # In a sanitizer build the leak checker's count of the suppressions it used is not the game's.
  export DISPLAY=:$(head -n 1 "$run/display") XDG_DATA_HOME=$run/data LSAN_OPTIONS=print_suppressions=0
  unset SDL_AUDIODRIVER XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS
  (cd "$run/here" && exec "$game/usr/games/dama" >"$run/out.txt" 2>"$run/err.txt") &
  pid=$!
  # Waits at most 20 s for the game to end; its status then, or 124 if it still runs.
  ended() {
    for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && return 124
    wait $pid
  }
  if [ "$check" = pictures ]; then
    status=0 && ended || status=$?
    pid=
    grep -q 'Chyba pri nacteni dat ze souboru TARVIK.OBR' "$run/out.txt" || fail "the spoilt picture file of the package was not refused: $(cat "$run/out.txt")"
    grep -qx "dama: $game/usr/share/dama/tarvik.obr is damaged: .*" "$run/err.txt" || fail "no cause: $(cat "$run/err.txt")"
    [ $status -eq 1 ] || fail "status $status"
    [ ! -e "$run/data/dama/TARVIK.DAT" ] || fail "a game was saved although it never started"
    exit 0
  fi
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 $pid 2>/dev/null || fail "the game ended at start: $(cat "$run/out.txt" "$run/err.txt")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window"
  # The intro is on the screen once the window shows more than a few colours.
  colours=0
  for _ in $(seq 100); do
    colours=$(xwd -silent -id "$window" | python3 "$(dirname "$0")/barvy.py")
    [ "$colours" -ge 4 ] && break
    sleep 0.1
  done
  [ "$colours" -ge 4 ] || fail "the window stays blank ($colours colours)"
  xdotool key --window "$window" space
  sleep 1
  xdotool key --window "$window" Escape
  # After the farewell the window goes, and the process with it.
  for _ in $(seq 400); do
    xdotool search --onlyvisible --pid $pid >/dev/null 2>&1 || break
    sleep 0.05
  done
  gone=$(date +%s%N)
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.01; done
  lived=$((($(date +%s%N) - gone) / 1000000))
  status=0
  ended || status=$?
  pid=
  [ $lived -lt 500 ] || fail "the process lived $lived ms after its window"
  [ $status -eq 0 ] || fail "status $status: $(cat "$run/out.txt" "$run/err.txt")"
  [ ! -s "$run/err.txt" ] || fail "lines on standard error: $(cat "$run/err.txt")"
  [ -s "$run/data/dama/TARVIK.DAT" ] || fail "the game was not saved in the user's data folder"
  [ -z "$(ls -A "$run/here")" ] || fail "the game left files in the folder it was started from"
  ;;

*) fail "unknown check $check" ;;
esac
