#!/usr/bin/env bash
# Compares how fast each tool paints its window from the Debian package
# (system Qt) and from the Linux bundle (bundled Qt): both unpacked into a
# scratch folder, started on the same scratch game folder and virtual
# display, in turns round after round with a one-label Qt window
# (x11_startup_bench, as in scripts/run-startup-bench.sh). Prints, per tool
# and build, the median time from start to first paint, its ratio to the
# one-label window's and the memory once idle, then the sizes of the bundle
# and the package. A measurement, not a test.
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
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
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

# The same timer as make bench's start-up benchmark, the same yardstick.
QT_QPA_PLATFORM=xcb "$build/shared/x11_startup_bench" "$rounds" \
  "One label=$build/shared/one_label_window" \
  "Helmtune deb=$work/root/usr/bin/helmtune" "Helmtune bundle=$bundle/Helmtune" \
  "Tubeload deb=$work/root/usr/bin/tubeload" "Tubeload bundle=$bundle/Tubeload"
echo "Sizes: bundle $(du -h "$tarball" | cut -f1) packed, $(du -sh "$bundle" | cut -f1) unpacked; package $(du -h "$deb" | cut -f1)"
