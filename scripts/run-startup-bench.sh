#!/usr/bin/env bash
# The start-up benchmark of the Qt programs: Helmtune, Tubeload and a Qt
# window that shows one label, started in turns on a virtual display (Xvfb)
# of their own, with a scratch home, both tools on a copy of the sample game
# folder. x11_startup_bench prints each program's median time from its
# start to its first paint, its ratio to the one-label window's, and its
# resident memory once idle. Further NAME=PROGRAM pairs (another build's
# tools, say) are measured in the same rounds.
#
# usage: scripts/run-startup-bench.sh [BUILD] [ROUNDS] [NAME=PROGRAM ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
# shellcheck source=scripts/scratch-prefix.sh
. "$here/scratch-prefix.sh"

work=$(mktemp -d)
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

make_scratch_prefix "$source_dir/sample-game" "$work/scratch"
use_scratch_prefix "$work/scratch"
start_xvfb
export QT_QPA_PLATFORM=xcb

echo "== start-up on a virtual display"
"$build/shared/x11_startup_bench" "$rounds" \
  "One label=$build/shared/one_label_window" \
  "Helmtune=$build/helmtune/Helmtune" \
  "Tubeload=$build/tubeload/Tubeload" \
  "${@:3}" \
  -- --game-folder "$(scratch_game_folder "$work/scratch")"
