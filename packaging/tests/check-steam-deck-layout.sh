#!/usr/bin/env bash
# The Linux bundle on a Steam Deck's layout, in a mount namespace of its
# own: the player's home is /home/deck, the SD card is mounted at
# /run/media/deck/SDCARD (/home and /run are empty file systems made for
# the test), and the system's Qt and ICU are hidden.
#
#   /home/deck/.local/share/Steam/           the internal library
#     steamapps/libraryfolders.vdf           lists it and the SD card's
#     steamapps/common/Steamworks Shared/    another game, not this one
#   /home/deck/.steam/steam -> ../.local/share/Steam
#   /home/deck/Documents/SH3/data/cfg/main.cfg   a copy the game never reads
#   /run/media/deck/SDCARD/steamapps/        the SD card library
#     appmanifest_7000.acf                   the game's manifest
#     common/Silent Hunter III/              the game (the sample game folder)
#     compatdata/7000/pfx/                   its Proton prefix, with the
#       drive_c/users/steamuser/Documents/SH3/data/cfg/main.cfg
#
# Both programs are started from the unpacked bundle with nothing but that
# home, find the game unaided, and are driven with real clicks on a virtual
# display (xdotool): Helmtune's first time-compression box one step down
# (mouse wheel), Save; Tubeload's bow tube 1 one step down, Save. The
# game's main.cfg and basic.cfg and the prefix's documents copy of main.cfg
# must then hold exactly the expected bytes; every other file is unchanged.
#
# usage: check-steam-deck-layout.sh SOURCE TARBALL   (as root: unshare -m)
set -euo pipefail
source_dir=$(cd "${1:?usage: check-steam-deck-layout.sh SOURCE TARBALL}" && pwd)
tarball=$(readlink -f "${2:?usage: check-steam-deck-layout.sh SOURCE TARBALL}")
# shellcheck source=scripts/scratch-prefix.sh
. "$source_dir/scripts/scratch-prefix.sh"
# shellcheck source=packaging/tests/linux-bundle-lib.sh
. "$source_dir/packaging/tests/linux-bundle-lib.sh"
in_private_mounts "$source_dir" "$tarball"

work=$(mktemp -d)
tool_pid=
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  if [ -n "$tool_pid" ]; then stop_process "$tool_pid"; fi
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mask_system_qt
# The Deck's folders, on empty file systems of this namespace only.
mount -t tmpfs -o mode=0755 sh3-deck-home /home
# (/run as a whole: a folder made in the real /run would outlive the test.)
mount -t tmpfs -o mode=0755 sh3-deck-run /run
home=/home/deck
sd=/run/media/deck/SDCARD
internal=$home/.local/share/Steam
mkdir -p "$home/Downloads" "$internal/steamapps/common/Steamworks Shared" "$internal/steamapps/compatdata" \
         "$sd/steamapps/common" "$home/.steam"
ln -s ../.local/share/Steam "$home/.steam/steam"

cat >"$internal/steamapps/libraryfolders.vdf" <<EOF
"libraryfolders"
{
	"0"
	{
		"path"		"$internal"
		"label"		""
		"contentid"		"4242424242424242424"
		"totalsize"		"0"
		"apps"
		{
			"228980"		"185720000"
		}
	}
	"1"
	{
		"path"		"$sd"
		"label"		""
		"contentid"		"1313131313131313131"
		"totalsize"		"511850332160"
		"apps"
		{
			"7000"		"1187000000"
		}
	}
}
EOF
cat >"$sd/steamapps/appmanifest_7000.acf" <<'EOF'
"AppState"
{
	"appid"		"7000"
	"Universe"		"1"
	"name"		"Silent Hunter III"
	"StateFlags"		"4"
	"installdir"		"Silent Hunter III"
}
EOF
game="$sd/steamapps/common/Silent Hunter III"
cp -R "$source_dir/sample-game" "$game"

# The Proton prefix, as Proton makes it: the user is steamuser, and the
# documents folder is a real folder inside the prefix.
prefix=$sd/steamapps/compatdata/7000/pfx
documents=$prefix/drive_c/users/steamuser/Documents
mkdir -p "$prefix/dosdevices" "$documents/SH3/data/cfg"
ln -s ../drive_c "$prefix/dosdevices/c:"
printf 'WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n#arch=win64\n' >"$prefix/system.reg"
cat >"$prefix/user.reg" <<'EOF'
WINE REGISTRY Version 2
;; All keys relative to REGISTRY\\User\\S-1-5-21-0-0-0-1000

#arch=win64

[Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders] 1797188675
#time=1dd8b34cb0cd996
"Personal"="C:\\users\\steamuser\\Documents"
EOF
cp "$game/data/Cfg/main.cfg" "$documents/SH3/data/cfg/main.cfg"
# The desktop's own documents folder also has a copy: it must stay as it is.
mkdir -p "$home/Documents/SH3/data/cfg"
cp "$game/data/Cfg/main.cfg" "$home/Documents/SH3/data/cfg/main.cfg"

start=$work/start
mkdir -p "$start"
(cd / && tar -cf - home run/media) | tar -C "$start" -xf -
unpack_bundle "$tarball" "$home/Downloads"

# Nothing from this machine's session: only the Deck's home.
unset WINEPREFIX XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR QT_PLUGIN_PATH LD_LIBRARY_PATH
export HOME=$home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
start_xvfb

# click_twips WINDOW LEFT TOP WIDTH HEIGHT BUTTON: a click of BUTTON (1 the
# left button, 5 the wheel turned down) in the middle of a control placed
# at those twips in the window.
click_twips() {
  local x=$((($2 + $4 / 2) * 96 / 1440)) y=$((($3 + $5 / 2) * 96 / 1440))
  xdotool mousemove --window "$1" "$x" "$y" sleep 0.2 click "$6"
}

# wait_file FILE EXPECTED: waits up to 10 s for FILE to hold EXPECTED's
# bytes.
wait_file() {
  local tries=50
  until cmp -s "$1" "$2"; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ]; then
      fail "${1#"$work/"} differs from what the save should leave:"
      diff <(tr -d '\r' <"$2") <(tr -d '\r' <"$1") >&2 || true
      return 1
    fi
    sleep 0.2
  done
}

# run_tool TOOL: starts TOOL from the bundle; sets WINDOW to its window.
run_tool() {
  QT_QPA_PLATFORM=xcb "$BUNDLE/$1" >"$work/$1.log" 2>&1 &
  tool_pid=$!
  if ! WINDOW=$(wait_for_window "$tool_pid" "$1" 20); then
    cat "$work/$1.log" >&2
    fail "$1 did not open its window on the Deck's layout"
    return 1
  fi
  echo "ok: $1 found the game on the SD card and opened its window"
}

expected=$work/expected
mkdir -p "$expected"
sed 's/^LandProximity=32\r$/LandProximity=64\r/' "$start$game/data/Cfg/main.cfg" >"$expected/main.cfg"
sed 's/^LandProximity=32\r$/LandProximity=64\r/' "$start$documents/SH3/data/cfg/main.cfg" >"$expected/documents-main.cfg"
sed '/^\[SUBMARINE_AMMO0\]/,/^\[/ s/^ForeTube00=0\r$/ForeTube00=1\r/' "$start$game/data/Cfg/basic.cfg" >"$expected/basic.cfg"
cmp -s "$expected/main.cfg" "$game/data/Cfg/main.cfg" && fail "the expected main.cfg is the sample's"
cmp -s "$expected/basic.cfg" "$game/data/Cfg/basic.cfg" && fail "the expected basic.cfg is the sample's"

# Helmtune: the first time-compression box (LandProximity, 32) one step
# down, then Save (both places from helmtune/core/layout.h).
if run_tool Helmtune; then
  click_twips "$WINDOW" 1650 450 765 315 5
  click_twips "$WINDOW" 6450 3975 1215 315 1
  wait_file "$game/data/Cfg/main.cfg" "$expected/main.cfg" &&
    wait_file "$documents/SH3/data/cfg/main.cfg" "$expected/documents-main.cfg" &&
    echo "ok: Helmtune's Save reached the game's main.cfg and the Proton prefix's documents copy"
  stop_process "$tool_pid"
  tool_pid=
fi

# Tubeload: bow tube 1 of the first boat and year (torpedo 0) one step
# down, then Save (tubeload/core/layout.h: the grid's first list at
# kBowLeft + kGridCaptionWidth, kGridTop - kGridListRaise).
if run_tool Tubeload; then
  click_twips "$WINDOW" 1055 1960 1965 285 5
  click_twips "$WINDOW" 4275 75 765 315 1
  wait_file "$game/data/Cfg/basic.cfg" "$expected/basic.cfg" &&
    echo "ok: Tubeload's Save reached the game's basic.cfg"
  stop_process "$tool_pid"
  tool_pid=
fi

# Everything else as it was: the internal library, the desktop's documents
# copy, the rest of the game and the prefix (beside each saved file, its
# lock file ".<name>.sh3lock" may stay).
cp "$expected/main.cfg" "$start$game/data/Cfg/main.cfg"
cp "$expected/documents-main.cfg" "$start$documents/SH3/data/cfg/main.cfg"
cp "$expected/basic.cfg" "$start$game/data/Cfg/basic.cfg"
changes=$(diff -r --no-dereference -x '.*.sh3lock' "$start/run/media" /run/media 2>&1 || true)
changes+=$(diff -r --no-dereference -x .config -x .local -x Downloads -x '.*.sh3lock' "$start/home" /home 2>&1 || true)
changes+=$(diff -r --no-dereference -x '.*.sh3lock' "$start$internal" "$internal" 2>&1 || true)
[ -z "$changes" ] || fail "files changed that the saves must leave alone:"$'\n'"$changes"
# Backups went to the Deck's data folder, not beside the game.
ls "$home/.local/share/sh3tools/backups/"*/data_Cfg_main.cfg.*.bak >/dev/null 2>&1 ||
  fail "no backup of main.cfg in ~/.local/share/sh3tools/backups"

[ "$failures" -eq 0 ] || exit 1
echo "Steam Deck layout fine: both programs from the bundle found the game on the SD card and saved to the right files"
