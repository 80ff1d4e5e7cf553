#!/usr/bin/env bash
# Runs the Windows build's profile benchmark under wine, in the build's own
# throw-away prefix (the one the Windows tests use), never the user's.
# Arguments after the build folder go to the benchmark
# (--benchmark_filter=REGEX, --benchmark_min_time=SECONDS).
set -euo pipefail
build=${1:-build-windows}
export WINEPREFIX="${SH3_TEST_WINEPREFIX:-$PWD/$build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=wine
# Where wine's 32-bit loader is installed but cannot run on this machine,
# the 64-bit loader is the one to use.
if ! wine --version >/dev/null 2>&1 && [ -x /usr/lib/wine/wine64 ]; then
  export WINELOADER=/usr/lib/wine/wine64
  wine=/usr/lib/wine/wine64
fi
mkdir -p "$WINEPREFIX"
bench="$build/shared/profile_bench.exe"
echo "== $(basename "$bench") under $("$wine" --version 2>/dev/null)"
"$wine" "$bench" --benchmark_min_time=0.2 "${@:2}"
