#!/usr/bin/env bash
# Runs the Windows build's tests under wine, in a throw-away prefix so that
# the user's own prefix is never touched. One prefix, one wineserver and
# one virtual X display (Xvfb) serve the whole run: the window tests and
# the end-to-end tests need a display.
# usage: scripts/wine-ctest.sh [BUILD] [CTEST ARGUMENTS ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build-windows}" && pwd)
# The prefix's documents folder is throw-away too: the window tests may
# write the documents copy of main.cfg there.
export SH3_THROWAWAY_DOCUMENTS=1
source "$here/wine-session.sh"

status=0
ctest --test-dir "$build" --output-on-failure "${@:2}" || status=$?
exit $status
