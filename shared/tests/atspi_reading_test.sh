#!/usr/bin/env bash
# Both programs read over AT-SPI, the accessibility bus a screen reader on
# Linux reads them through, from another process (atspi_reading.py): each
# runs on a virtual display with a session and an accessibility bus of
# its own, on a scratch copy of the sample game.
# usage: atspi_reading_test.sh HELMTUNE TUBELOAD SOURCE_DIR
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${SH3_ATSPI_SESSION:-}" ]; then
  exec env SH3_ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
fi
helmtune=$1 tubeload=$2 source_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/scratch-prefix.sh
. "$source_dir/scripts/scratch-prefix.sh"
# Debian's Python, which has the AT-SPI bindings (gir1.2-atspi-2.0).
python=/usr/bin/python3

work=$(mktemp -d)
pid=
finish() {
  [ -n "$pid" ] && stop_process "$pid"
  stop_xvfb
  rm -rf "$work"
}
trap finish EXIT
make_scratch_prefix "$source_dir/sample-game" "$work"
use_scratch_prefix "$work"
start_xvfb
# The accessibility bus, up before the programs look for it.
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb

status=0
read_tool() {
  local program=$1 title=$2 id
  shift 2
  "$program" >"$work/$title.log" 2>&1 &
  pid=$!
  if ! id=$(wait_for_window "$pid" "$title" 30); then
    cat "$work/$title.log" >&2
    status=1
  else
    echo "== $title"
    "$python" "$here/atspi_reading.py" "$title" "$id" "$@" || status=1
  fi
  stop_process "$pid"
  pid=
}
read_tool "$helmtune" Helmtune "Navigation Map Zoom Levels"
read_tool "$tubeload" Tubeload
exit $status
