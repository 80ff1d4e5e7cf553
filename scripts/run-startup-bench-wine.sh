#!/usr/bin/env bash
# The start-up benchmark of the Windows programs under wine: Helmtune.exe,
# Tubeload.exe and an empty window's program, started in turns on a virtual
# display (Xvfb), in the build's own throw-away prefix (the one the Windows
# tests use), never the user's. Both tools open a copy of the sample game
# folder. Prints each program's median time from its start to its first
# paint and its ratio to the empty window's.
#
# usage: scripts/run-startup-bench-wine.sh [BUILD] [ROUNDS] [NAME=PROGRAM ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
build=$(cd "${1:-build-windows}" && pwd)
rounds=${2:-15}
source "$here/wine-session.sh"

game=$build/startup-bench/game
rm -rf "$game"
mkdir -p "$(dirname "$game")"
cp -r "$source_dir/sample-game" "$game"

# Further NAME=PROGRAM pairs (another build's programs, say), measured in
# the same rounds.
more=()
for pair in "${@:3}"; do
  more+=("${pair%%=*}=$(winepath -w "${pair#*=}")")
done

echo "== start-up under $("$wine" --version 2>/dev/null)"
"$wine" "$build/shared/win32_startup_bench.exe" "$rounds" \
  "Empty=$(winepath -w "$build/shared/empty_window_program.exe")" \
  "Helmtune=$(winepath -w "$build/helmtune/Helmtune.exe")" \
  "Tubeload=$(winepath -w "$build/tubeload/Tubeload.exe")" \
  "${more[@]}" \
  -- --game-folder "$(winepath -w "$game")"
