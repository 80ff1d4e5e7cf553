#!/usr/bin/env bash
# Compares how fast each tool shows its window from the Debian package
# (system Qt) and from the Linux bundle (bundled Qt): both unpacked into a
# scratch folder, started on the same scratch game folder and virtual
# display, in alternating order round after round. Prints, per tool and
# build, the median and the range of the time from start until the window
# is shown (mapped and viewable; polled every 10 ms), and the sizes of the
# bundle and the package. A measurement, not a test.
#
# usage: scripts/first-paint.sh BUILD TARBALL [ROUNDS]   (ROUNDS: 7)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
# shellcheck source=scripts/scratch-prefix.sh
. "$here/scratch-prefix.sh"
build=$(cd "${1:?usage: first-paint.sh BUILD TARBALL [ROUNDS]}" && pwd)
tarball=$(readlink -f "${2:?usage: first-paint.sh BUILD TARBALL [ROUNDS]}")
rounds=${3:-7}

work=$(mktemp -d)
tool_pid=
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  if [ -n "$tool_pid" ]; then stop_process "$tool_pid"; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

unpack_package "$build" "$work"
mkdir -p "$work/bundle"
tar -C "$work/bundle" -xzf "$tarball"
bundle=$(find "$work/bundle" -mindepth 1 -maxdepth 1 -type d)

make_scratch_prefix "$source_dir/sample-game" "$work/scratch"
use_scratch_prefix "$work/scratch"
start_xvfb

# shown_after PROGRAM TITLE: milliseconds from the start of PROGRAM until
# its window titled TITLE is viewable.
shown_after() {
  local started now
  started=$(date +%s%N)
  QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
  tool_pid=$!
  until [ -n "$(window_id "$2")" ]; do
    kill -0 "$tool_pid" 2>/dev/null || { echo "$1 ended without a window" >&2; return 1; }
    sleep 0.01
  done
  now=$(date +%s%N)
  stop_process "$tool_pid"
  tool_pid=
  echo $(((now - started) / 1000000))
}

declare -A times=()
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then order="deb bundle"; else order="bundle deb"; fi
  for tool in Helmtune Tubeload; do
    for build_kind in $order; do
      if [ "$build_kind" = deb ]; then
        program=$work/root/usr/bin/$(echo "$tool" | tr '[:upper:]' '[:lower:]')
      else
        program=$bundle/$tool
      fi
      times[$tool-$build_kind]+="$(shown_after "$program" "$tool") "
    done
  done
done

summary() {
  # shellcheck disable=SC2086  # the times are separate words
  printf '%s\n' $1 | sort -n | awk '{ t[NR] = $1 } END { printf "median %d ms (%d to %d ms)", t[int((NR + 1) / 2)], t[1], t[NR] }'
}
echo "Window shown, $rounds rounds, package and bundle alternating:"
for tool in Helmtune Tubeload; do
  for build_kind in deb bundle; do
    printf '  %-8s %-6s %s\n' "$tool" "$build_kind" "$(summary "${times[$tool-$build_kind]}")"
  done
done
echo "Sizes: bundle $(du -h "$tarball" | cut -f1) packed, $(du -sh "$bundle" | cut -f1) unpacked; package $(du -h "$deb" | cut -f1)"
