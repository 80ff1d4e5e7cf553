#!/usr/bin/env bash
# Builds the Debian package from BUILD, unpacks it into a scratch root and
# starts each installed tool, through its link in usr/bin, on a scratch copy
# of the sample game folder found through a scratch Wine-style prefix.
#
# Each tool is started twice:
# - offscreen (QT_QPA_PLATFORM=offscreen): it must still be running after a
#   few seconds; an early exit is a failure;
# - on a virtual display (Xvfb), when there is one: its main window must
#   appear, and none of the start-up stop messages (game folder or catalogue
#   not found). This is what tells "opened its window" from "waits on a
#   message box". Its window class must be the id its desktop entry is named
#   after and names as StartupWMClass.
#
# usage: scripts/package-test.sh BUILD [GAME_FOLDER]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$here")
# shellcheck source=scripts/scratch-prefix.sh
. "$here/scratch-prefix.sh"

build=$(cd "${1:?usage: package-test.sh BUILD [GAME_FOLDER]}" && pwd)
game=${2:-$source_dir/sample-game}
running_seconds=3
window_seconds=20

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
echo "package: $(basename "$deb")"

make_scratch_prefix "$game" "$work/scratch"
use_scratch_prefix "$work/scratch"

failed=0
for tool in Helmtune Tubeload; do
  link=$work/root/usr/bin/$(echo "$tool" | tr '[:upper:]' '[:lower:]')
  if [ ! -x "$link" ]; then
    echo "FAIL: $tool: no $link in the package" >&2
    failed=1
    continue
  fi

  status=0
  QT_QPA_PLATFORM=offscreen timeout "$running_seconds" "$link" >"$work/$tool-offscreen.log" 2>&1 ||
    status=$?
  if [ "$status" -eq 124 ]; then
    echo "ok: $tool still running offscreen after $running_seconds s"
  else
    echo "FAIL: $tool ended offscreen with status $status:" >&2
    cat "$work/$tool-offscreen.log" >&2
    failed=1
  fi
done

if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
  start_xvfb
  for tool in Helmtune Tubeload; do
    link=$work/root/usr/bin/$(echo "$tool" | tr '[:upper:]' '[:lower:]')
    [ -x "$link" ] || continue
    QT_QPA_PLATFORM=xcb "$link" >"$work/$tool-xcb.log" 2>&1 &
    tool_pid=$!
    if id=$(wait_for_window "$tool_pid" "$tool" "$window_seconds"); then
      echo "ok: $tool opened its window from the installed package"
      # The desktop ties the window to its menu entry by one id.
      problems=$(identity_problems "$id" "$work/root/usr/share/applications/io.github.sh3tools.$tool.desktop")
      if [ -n "$problems" ]; then
        echo "FAIL: $tool from the package: $problems" >&2
        failed=1
      fi
    else
      cat "$work/$tool-xcb.log" >&2
      echo "FAIL: $tool did not open its window" >&2
      failed=1
    fi
    stop_process "$tool_pid"
    tool_pid=
  done
else
  echo "note: no Xvfb or xwininfo, window titles not checked"
fi

exit "$failed"
