#!/usr/bin/env bash
# Runs every benchmark of the build once, in one go, so that the figures
# can be compared with each other (absolute times on a shared machine are
# noisy).
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
status=0
for bench in "$build"/shared/profile_bench "$build"/tubeload/tubeload_bench; do
  if [ -x "$bench" ]; then
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2 "${@:2}" || status=$?
  fi
done
exit $status
