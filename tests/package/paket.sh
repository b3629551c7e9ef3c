#!/usr/bin/env bash
# The Debian package as a user gets it, one check a call:
#   paket.sh CHECK BUILD WORK
# CHECK is make, contents, licence, paths, entries, page, depends, policy, same, start, pictures
# or alone. "make" builds the package with CPack and unpacks it with dpkg -x into WORK/root; the
# other checks look at that tree, "page" at the metainfo of a release that names its page,
# "policy" at the package through Debian's own checker, "same" at a second build of it from the
# sources in a scratch tree elsewhere, which must give the same bytes. "start" runs the unpacked
# game on an Xvfb server of its own from a folder that holds nothing of the game's; "pictures"
# does the same with the unpacked picture file spoilt, which must then be refused, and "alone"
# with the package's data folder gone, when the game must say where the file belongs: so the
# game is seen to read the package's own copy and never the one the build left behind.
set -euo pipefail
check=$1 build=$2 work=$3
root=$work/root
source=$(cd "$(dirname "$0")/../.." && pwd)
# The files are dated by the last commit, as make deb dates them.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}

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
  # Both programs answer --version with the package's; the engine's help fits 80 columns.
  wide=$("$root/usr/games/dama-engine" --help | awk 'length($0) > 80') ||
    fail "dama-engine --help: status $?"
  [ -z "$wide" ] || fail "dama-engine --help is wider than 80 columns: $wide"
  for program in dama dama-engine; do
    answer=$("$root/usr/games/$program" --version) || fail "$program --version: status $?"
    [ "$answer" = "$program $version" ] || fail "$program --version says \"$answer\", not $version"
  done
  # The metainfo's release is the changelog's newest, of the same day.
  day=$(zcat "$root/usr/share/doc/dama/changelog.gz" | sed -n 's/^ -- .*>  //p' | head -n 1)
  grep -q "<release version=\"$version\" date=\"$(date -u -d "$day" +%F)\"/>" \
    "$root"/usr/share/metainfo/*.metainfo.xml || fail "the metainfo's release is not that of $day"
  ;;

licence)
  # MIT in Debian's words, with the text of the sources' LICENSE, and the notices of what the
  # programs carry; a maintainer who is a person, in every file that names one.
  doc=$root/usr/share/doc/dama
  grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file does not say Expat"
  grep -qx 'Copyright: 2026 the dáma developers' "$doc/copyright" || fail "no copyright holder"
  # The standalone licence paragraph: the last one.
  body=$(tac "$doc/copyright" | sed '/^License: Expat$/q' | tac | tail -n +2 | sed 's/^ //; s/^\.$//')
  [ "$body" = "$(tail -n +5 "$source/LICENSE")" ] || fail "the copyright file's licence is not LICENSE's text"
  cmp -s "$doc/NOTICES.txt" "$source/NOTICES.txt" || fail "no NOTICES.txt beside the copyright file"
  grep -q '<project_license>MIT</project_license>' "$root"/usr/share/metainfo/*.metainfo.xml ||
    fail "the metainfo names no licence"
  maintainer=$(dpkg-deb -f "$work/dama.deb" Maintainer)
  [[ $maintainer =~ ^[^\<]*[^\ \<]\ \<[^@\ ]+@[^\>\ ]+\>$ ]] || fail "maintainer \"$maintainer\" is not Name <address>"
  grep -qF " -- $maintainer  " <(zcat "$doc/changelog.gz") || fail "the changelog is not signed by $maintainer"
  grep -qxF "Upstream-Contact: $maintainer" "$doc/copyright" || fail "the copyright file names another contact"
  for f in "$doc/copyright" <(zcat "$doc/changelog.gz") <(dpkg-deb -f "$work/dama.deb"); do
    if grep -qiE 'unset|unnamed|example\.(org|com)|placeholder|for a release' "$f"; then
      fail "placeholder text: $(grep -iE 'unset|unnamed|example|placeholder|for a release' "$f")"
    fi
  done
  ;;

paths)
  # No file of the package holds a path of the sources or the build tree (the build tree's data
  # folder compiled in, a file's name in an assertion), and the programs keep no .comment.
  for tree in "$source" "$(realpath "$build")"; do
    found=$(grep -rlaF "$tree" "$root" | sed "s|^$root/||") || true
    [ -z "$found" ] || fail "$tree is named in: $found"
  done
  for program in "$root"/usr/games/*; do
    [ -z "$(strings -a "$program" | grep -F "$source")" ] || fail "strings of $program name $source"
    ! readelf -S "$program" | grep -q '\.comment' || fail "$program has a .comment section"
  done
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
  # Every tag of Debian's checker, notes and pedantic ones too, is one the README explains: only
  # when no maintainer is set and the builder's own name is taken, the tags of a builder who is
  # root or whose machine has no mail domain. Its scratch files in the check's own folder.
  status=0
  mkdir -p "$work/lintian-tmp"
  report=$(TMPDIR=$work/lintian-tmp lintian -I --pedantic --fail-on none "$work/dama.deb" 2>&1) || status=$?
  rm -rf "$work/lintian-tmp"
  report=$(grep -v 'running with root privileges' <<<"$report" || true)
  [ -z "$report" ] || echo "$report"
  [ $status -eq 0 ] || fail "lintian did not run (status $status)"
  explained='^$'
  if [ -z "$(sed -n 's/^DAMA_MAINTAINER:[A-Z]*=//p' "$build/CMakeCache.txt")" ]; then
    explained='^E: dama: (bogus-mail-host|bogus-mail-host-in-debian-changelog|root-in-contact) '
  fi
  left=$(grep -Ev "$explained" <<<"$report" || true)
  [ -z "$left" ] || fail "lintian tags the README does not explain: $left"
  ;;

page)
  # A release that names the project's page: the metainfo links it and its screenshot, and is
  # still valid. Only configured, in a scratch tree of its own.
  named=$work/page && rm -rf "$named"
  cmake -S "$source" -B "$named" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DDAMA_URL=https://example.org/dama >"$work/page.log" 2>&1 || { tail -n 30 "$work/page.log"; fail "configure"; }
  metainfo=("$named"/packaging/*.metainfo.xml)
  grep -q '<url type="homepage">https://example.org/dama/</url>' "${metainfo[0]}" || fail "no page in the metainfo"
  grep -q '<image>https://example.org/dama/screenshot.png</image>' "${metainfo[0]}" || fail "no screenshot"
  appstreamcli validate --no-net --pedantic "${metainfo[0]}" || fail "metainfo with a page"
  rm -rf "$named"
  ;;

same)
  # The package again, from a configuration of its own (the build's options) in a scratch tree
  # of another path: the same bytes, file by file and whole.
  again=$work/again && rm -rf "$again"
  options=()
  for option in CMAKE_BUILD_TYPE DAMA_PGO DAMA_LTO DAMA_MAINTAINER DAMA_URL; do
    value=$(sed -n "s/^$option:[A-Z]*=//p" "$build/CMakeCache.txt")
    options+=("-D$option=$value")
  done
  cmake -S "$source" -B "$again/tree" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "${options[@]}" >"$work/again.log" 2>&1 &&
    cmake --build "$again/tree" -j "${JOBS:-2}" --target dama-installed dama-engine-installed tarvik_obr ikony \
      >>"$work/again.log" 2>&1 &&
    (cd "$again/tree" && cpack -G DEB >>"$work/again.log" 2>&1) || { tail -n 30 "$work/again.log"; fail "the second build"; }
  deb=("$again"/tree/package/*.deb)
  if ! cmp -s "$work/dama.deb" "${deb[0]}"; then
    dpkg -x "${deb[0]}" "$again/root"
    diff -r "$root" "$again/root" | head -n 5 >&2 || true
    fail "a second build gives another package"
  fi
  rm -rf "$again"
  ;;

start|pictures|alone)
  run=$work/$check && rm -rf "$run" && mkdir -p "$run/here" "$run/data"
  game=$run/root && cp -a "$root" "$game"
  [ "$check" = pictures ] && head -c 100 "$root/usr/share/dama/tarvik.obr" >"$game/usr/share/dama/tarvik.obr"
  [ "$check" = alone ] && rm -r "$game/usr/share/dama"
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
  if [ "$check" = alone ]; then
    status=0 && ended || status=$?
    pid=
    grep -qx "dama: $game/usr/share/dama/tarvik.obr does not exist" "$run/err.txt" ||
      fail "the place the pictures belong is not named: $(cat "$run/err.txt")"
    [ $status -eq 1 ] || fail "status $status"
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
