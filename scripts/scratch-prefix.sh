# shellcheck shell=bash
# Helpers for starting the tools on a throw-away copy of a game folder, found
# the way a player's is found on Linux: through the game's registry entry in a
# Wine prefix. Sourced by run-tools.sh and package-test.sh.

# make_scratch_prefix GAME_FOLDER ROOT
# Makes under ROOT:
#   prefix/            a Wine-style prefix (64-bit, as Wine makes by default)
#     system.reg       the game's entry in the 32-bit view: C:\Games\SH3\
#     user.reg         the user's Documents folder: C:\users\player\Documents
#     dosdevices/c:    -> ../drive_c
#     drive_c/Games/SH3              a copy of GAME_FOLDER
#     drive_c/users/player/Documents/SH3/data/cfg/main.cfg
#                    the documents copy of main.cfg, as the game leaves it
#   home/              a HOME for the tools, so nothing lands in the user's own
# Afterwards use_scratch_prefix ROOT points the tools at them.
make_scratch_prefix() {
  local game=$1 root=$2
  local prefix=$root/prefix
  if [ ! -f "$game/SH3.EXE" ] && [ ! -f "$game/sh3.exe" ]; then
    echo "No SH3.EXE in $game" >&2
    return 1
  fi
  mkdir -p "$prefix/dosdevices" "$prefix/drive_c/Games" \
           "$prefix/drive_c/users/player/Documents" "$root/home"
  ln -sfn ../drive_c "$prefix/dosdevices/c:"
  rm -rf "$prefix/drive_c/Games/SH3"
  cp -R "$game" "$prefix/drive_c/Games/SH3"
  # The game keeps a copy of main.cfg under the user's documents folder.
  local documents_cfg=$prefix/drive_c/users/player/Documents/SH3/data/cfg
  mkdir -p "$documents_cfg"
  if [ -f "$game/data/Cfg/main.cfg" ]; then
    cp "$game/data/Cfg/main.cfg" "$documents_cfg/main.cfg"
  fi
  cat >"$prefix/system.reg" <<'EOF'
WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\Machine

#arch=win64

[Software\\Wow6432Node\\Ubisoft\\Silent Hunter III] 1797188675
#time=1dd8b34cb0cd996
"InstalledPath"="C:\\Games\\SH3\\"
EOF
  cat >"$prefix/user.reg" <<'EOF'
WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\User\\S-1-5-21-0-0-0-1000

#arch=win64

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders] 1797188675
#time=1dd8b34cb0cd996
"Personal"="C:\\users\\player\\Documents"

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders] 1797188675
#time=1dd8b34cb0cd996
"Personal"=str(2):"%USERPROFILE%\\Documents"

[Volatile Environment] 1797188675
#time=1dd8b34cb0cd996
"USERPROFILE"="C:\\users\\player"
EOF
}

# use_scratch_prefix ROOT: points this shell and what it starts at the scratch
# prefix and home.
use_scratch_prefix() {
  export WINEPREFIX="$1/prefix" HOME="$1/home"
  export XDG_CONFIG_HOME="$1/home/.config" XDG_DATA_HOME="$1/home/.local/share"
  export XDG_RUNTIME_DIR="$1/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
}

# scratch_game_folder ROOT: the host path of the game folder in the prefix.
scratch_game_folder() {
  echo "$1/prefix/drive_c/Games/SH3"
}

# Titles of the windows that end a tool's start without its main window.
STOP_TITLES=("SH3 Folder not found" "SH3 CFG file not found" "xref.ini file not found")

# window_id TITLE: the id of a shown window with exactly that title on
# $DISPLAY (one with a window class, as Qt gives its real windows; its helper
# windows have none), empty when there is none.
window_id() {
  local ids id
  ids=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\": (\"" 'index($0, t) { print $1 }') || true
  for id in $ids; do
    if [[ $(xwininfo -id "$id" 2>/dev/null) == *"Map State: IsViewable"* ]]; then
      echo "$id"
      return 0
    fi
  done
}

# wait_for_window PID TITLE SECONDS
# Waits until the process PID shows a window titled TITLE. Prints its id and
# returns 0; returns 1 (saying why) when PID ends first, when it shows one of
# the stop messages instead, or when SECONDS pass.
wait_for_window() {
  local pid=$1 title=$2 seconds=$3 id stop
  local tries=$((seconds * 5))
  while [ "$tries" -gt 0 ]; do
    id=$(window_id "$title")
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    for stop in "${STOP_TITLES[@]}"; do
      if [ -n "$(window_id "$stop")" ]; then
        echo "$title: stopped with the message \"$stop\"" >&2
        return 1
      fi
    done
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$title: ended before its window appeared" >&2
      return 1
    fi
    sleep 0.2
    tries=$((tries - 1))
  done
  echo "$title: no window after $seconds seconds" >&2
  return 1
}

# identity_problems WINDOW DESKTOP_FILE: what keeps the desktop from tying
# the window WINDOW to its menu entry DESKTOP_FILE, one line each (nothing
# when they agree): the entry's file name, its StartupWMClass and both
# parts of the window's X11 class must all be the application's one id.
identity_problems() {
  local id wanted class
  id=$(basename "$2" .desktop)
  wanted=$(sed -n 's/^StartupWMClass=//p' "$2")
  [ "$wanted" = "$id" ] || echo "the entry $id.desktop says StartupWMClass=$wanted"
  class=$(xprop -id "$1" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([A-Z_]*) = //p')
  [ "$class" = "\"$id\", \"$id\"" ] || echo "the window's class is ${class:-not set}, not \"$id\" (entry $id.desktop)"
}

# start_xvfb: starts a virtual display on a free number (kept up between
# clients: no reset when one tool ends and the next starts), sets DISPLAY and
# XVFB_PID. The caller stops it with stop_xvfb.
start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  if ! read -r -t 10 number <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
  # Wait until it takes connections.
  local tries=50
  until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "Xvfb on $DISPLAY takes no connections" >&2
      return 1
    fi
    sleep 0.2
  done
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

# stop_process PID: ends a started tool and waits for it.
stop_process() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# unpack_package BUILD FOLDER: the Debian package of BUILD, made by cpack
# in FOLDER/deb and unpacked into FOLDER/root; sets deb to its path.
# Returns 1, saying why, when cpack fails or makes no package.
unpack_package() {
  (cd "$1" && cpack -G DEB -B "$2/deb" >"$2/cpack.log" 2>&1) || {
    cat "$2/cpack.log" >&2
    echo "FAIL: cpack" >&2
    return 1
  }
  deb=$(find "$2/deb" -maxdepth 1 -name '*.deb' -print -quit)
  [ -n "$deb" ] || { echo "FAIL: cpack made no .deb" >&2; return 1; }
  dpkg-deb -x "$deb" "$2/root"
}
