#!/usr/bin/env bash
# The start-up benchmark of the Windows programs under wine: Helmtune.exe,
# Tubeload.exe and an empty window's program, started in turns on a virtual
# display (Xvfb), in the build's own throw-away prefix (the one the Windows
# tests use), never the user's. Both tools open a copy of the sample game
# folder. Prints each program's median time from its start to its first
# paint and its ratio to the empty window's.
#
# usage: scripts/run-startup-bench-wine.sh [BUILD] [ROUNDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=$(cd "${1:-build-windows}" && pwd)
rounds=${2:-15}
export WINEPREFIX="${SH3_TEST_WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=wine
# Where wine's 32-bit loader is installed but cannot run on this machine,
# the 64-bit loader is the one to use.
if ! wine --version >/dev/null 2>&1 && [ -x /usr/lib/wine/wine64 ]; then
  export WINELOADER=/usr/lib/wine/wine64
  wine=/usr/lib/wine/wine64
fi

xvfb=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
timeout 30 bash -c "until [ -s '$display_file' ]; do sleep 0.05; done" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"
rm -f "$display_file"

# One wineserver for the whole run, as a player's session keeps one.
mkdir -p "$WINEPREFIX"
wineserver -p 2>/dev/null || true  # or the one already running
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing a wine prefix in $WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 || true
fi
if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ] && ls /usr/share/wine/fonts/*.ttf >/dev/null 2>&1; then
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1

game=$build/startup-bench/game
rm -rf "$game"
mkdir -p "$(dirname "$game")"
cp -r "$source_dir/sample-game" "$game"

echo "== start-up under $("$wine" --version 2>/dev/null)"
"$wine" "$build/shared/win32_startup_bench.exe" "$rounds" \
  "Empty=$(winepath -w "$build/shared/empty_window_program.exe")" \
  "Helmtune=$(winepath -w "$build/helmtune/Helmtune.exe")" \
  "Tubeload=$(winepath -w "$build/tubeload/Tubeload.exe")" \
  -- --game-folder "$(winepath -w "$game")"
