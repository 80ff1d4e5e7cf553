#!/usr/bin/env bash
# Both programs of a build, started on a Wayland desktop (sway on a virtual
# output), give their windows the app id their desktop entry is named
# after, which the desktop ties them to their menu entry and icon by; read
# back from the compositor (swaymsg get_tree).
#
# sway refuses to run as root: compositor and programs run as the user
# nobody, on copies of the programs and the sample game folder.
# Ends with status 77 (skipped) without sway, or without root to become
# nobody.
#
# usage: check-wayland-app-id.sh SOURCE BUILD
set -euo pipefail
source_dir=$(cd "${1:?usage: check-wayland-app-id.sh SOURCE BUILD}" && pwd)
build=$(cd "${2:?usage: check-wayland-app-id.sh SOURCE BUILD}" && pwd)
if ! command -v sway >/dev/null || ! command -v swaymsg >/dev/null; then
  echo "SKIP: no sway (scripts/install-deps.sh installs it)"
  exit 77
fi
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  echo "SKIP: becoming the user nobody, as sway must run, needs root"
  exit 77
fi

work=$(mktemp -d)
chmod 0755 "$work"
sway_pid=
tool_pid=
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  if [ -n "$tool_pid" ]; then kill "$tool_pid" 2>/dev/null || true; fi
  if [ -n "$sway_pid" ]; then kill "$sway_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/run" "$work/home" "$work/programs"
cp -R "$source_dir/sample-game" "$work/game"
cp "$build/helmtune/Helmtune" "$build/tubeload/Tubeload" "$source_dir/tubeload/xref.ini" "$work/programs/"
printf 'xwayland disable\n' >"$work/sway.config"
chown -R nobody "$work/run" "$work/home" "$work/game"
chmod 0700 "$work/run"

# The command that runs what follows it as nobody, in a plain environment
# (one process: $! of it in the background is the program's own id).
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups
  env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run")

"${as_nobody[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
display=
for _ in $(seq 100); do
  display=$(find "$work/run" -maxdepth 1 -name 'wayland-[0-9]*' ! -name '*.lock' -printf '%f\n' | head -n 1)
  socket=$(find "$work/run" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
  [ -n "$display" ] && [ -n "$socket" ] && break
  sleep 0.1
done
if [ -z "$display" ] || [ -z "$socket" ]; then
  cat "$work/sway.log" >&2
  echo "FAIL: sway did not start" >&2
  exit 1
fi

failures=0
for tool in Helmtune Tubeload; do
  id=io.github.sh3tools.$tool
  [ -f "$source_dir/packaging/$id.desktop" ] || { echo "FAIL: no packaging/$id.desktop" >&2; failures=1; }
  "${as_nobody[@]}" WAYLAND_DISPLAY="$display" QT_QPA_PLATFORM=wayland \
    "$work/programs/$tool" --game-folder "$work/game" >"$work/$tool.log" 2>&1 &
  tool_pid=$!
  app_ids=
  for _ in $(seq 100); do
    app_ids=$("${as_nobody[@]}" SWAYSOCK="$socket" swaymsg -t get_tree | sed -n 's/^ *"app_id": "\(.*\)",*$/\1/p')
    [ -n "$app_ids" ] && break
    sleep 0.2
  done
  if [ "$app_ids" = "$id" ]; then
    echo "ok: $tool's window has the app id $id on Wayland"
  else
    cat "$work/$tool.log" >&2
    echo "FAIL: $tool's windows have the app ids '${app_ids//$'\n'/, }', not $id" >&2
    failures=1
  fi
  kill "$tool_pid" 2>/dev/null || true
  wait "$tool_pid" 2>/dev/null || true
  tool_pid=
  # Until the compositor has let the window go.
  for _ in $(seq 50); do
    [ -z "$("${as_nobody[@]}" SWAYSOCK="$socket" swaymsg -t get_tree | grep '"app_id"')" ] && break
    sleep 0.1
  done
done
exit "$failures"
