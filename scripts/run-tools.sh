#!/usr/bin/env bash
# Opens Helmtune and Tubeload, as built in BUILD, on a scratch copy of the
# sample game folder. The tools find the game the way they find a player's:
# through the game's registry entry in a Wine-style prefix made for the copy.
#
# With a display: both windows open; the script ends when both are closed.
# Without one: each tool runs on a virtual display (Xvfb) long enough for a
# screenshot of its window, which is written to a PNG; then it is stopped.
#
# usage: scripts/run-tools.sh [BUILD] [SCRATCH]
#   BUILD    the build folder (default: build)
#   SCRATCH  where the copy, the prefix and the screenshots go
#            (default: scratch/run in the source tree; emptied first)
# SH3_GAME_FOLDER names another game folder to copy instead of sample-game.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
# shellcheck source=scripts/scratch-prefix.sh
. "$here/scratch-prefix.sh"

build=$(cd "${1:-build}" && pwd)
scratch=${2:-$source_dir/scratch/run}
window_seconds=${SH3_WINDOW_SECONDS:-30}

program() {
  local path
  # The build's own program first: a build folder may also hold copies of
  # older ones (the Linux bundle's, say).
  path="$build/$(echo "$1" | tr '[:upper:]' '[:lower:]')/$1"
  if [ ! -x "$path" ]; then
    path=$(find "$build" -maxdepth 3 -type f -name "$1" -perm -u+x -print -quit)
  fi
  if [ -z "$path" ]; then
    echo "$1 is not built in $build" >&2
    exit 1
  fi
  echo "$path"
}
helmtune=$(program Helmtune)
tubeload=$(program Tubeload)

rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
make_scratch_prefix "${SH3_GAME_FOLDER:-$source_dir/sample-game}" "$scratch"
game=$(scratch_game_folder "$scratch")
echo "Game folder copy: $game"
echo "Wine-style prefix: $scratch/prefix (WINEPREFIX)"
use_scratch_prefix "$scratch"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$helmtune" &
  helmtune_pid=$!
  "$tubeload" &
  tubeload_pid=$!
  echo "Both tools are open; close their windows to end."
  status=0
  wait "$helmtune_pid" || status=$?
  wait "$tubeload_pid" || status=$?
  exit "$status"
fi

# No display: a virtual one, one tool at a time so that no window hides the
# other in the screenshots.
shots=$scratch/screenshots
mkdir -p "$shots"
tool_pid=
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  if [ -n "$tool_pid" ]; then stop_process "$tool_pid"; fi
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
echo "No display: running the tools on the virtual display $DISPLAY"

failed=0
for tool in Helmtune Tubeload; do
  if [ "$tool" = Helmtune ]; then exe=$helmtune; else exe=$tubeload; fi
  shot=$shots/$(echo "$tool" | tr '[:upper:]' '[:lower:]').png
  QT_QPA_PLATFORM=xcb "$exe" >"$scratch/$tool.log" 2>&1 &
  tool_pid=$!
  if id=$(wait_for_window "$tool_pid" "$tool" "$window_seconds"); then
    sleep 1  # let it paint
    import -window "$id" "$shot"
    echo "$tool: screenshot $shot"
    # The window is tied to the menu entry the packages install.
    problems=$(identity_problems "$id" "$source_dir/packaging/io.github.sh3tools.$tool.desktop")
    if [ -n "$problems" ]; then
      echo "$tool: $problems" >&2
      failed=1
    fi
  else
    failed=1
    import -window root "${shot%.png}-failed.png" 2>/dev/null || true
    echo "$tool: see ${shot%.png}-failed.png and $scratch/$tool.log" >&2
  fi
  stop_process "$tool_pid"
  tool_pid=
done
exit "$failed"
