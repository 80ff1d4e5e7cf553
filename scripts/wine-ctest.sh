#!/usr/bin/env bash
# Runs the Windows build's tests under wine, in a throw-away prefix so that
# the user's own prefix is never touched.
set -euo pipefail
build=${1:-build-windows}
export WINEPREFIX="${SH3_TEST_WINEPREFIX:-$PWD/$build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing a wine prefix in $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi
status=0
ctest --test-dir "$build" --output-on-failure || status=$?
wineserver -k >/dev/null 2>&1 || true
exit $status
