#!/usr/bin/env bash
# The Linux bundle on a system without Qt and ICU: unpacked into a folder
# whose name has a space and a non-ASCII letter, in a mount namespace where
# every Qt and ICU library of this system is an empty file.
#
# - Each file's RPATH is relative to it; the oldest C library, C++
#   runtime and other system libraries it runs with, measured from the
#   symbols the bundle imports, are those the README states.
# - ldd of each program and plugin: every library that it or a bundled
#   library needs resolves inside the bundle, or is one that
#   packaging/linux/system-libraries.txt leaves to the system; any other is
#   listed, and fails the test.
# - Both programs start from the bundle on a virtual display, on a scratch
#   game folder, and each opens its window, of the class its desktop entry
#   names; Qt, ICU and the Qt plugins they load (the xcb platform) are the
#   bundle's.
# - With the system's libxcb-xkb taken away, each program names that
#   library on standard error instead of saying there is no display.
# - install-menu-entries writes the two desktop entries and four icons into
#   the player's data folder and nothing else, the entries start the
#   programs where the folder lies (also one whose name holds each
#   character reserved in an Exec key, started through GLib as GNOME
#   does), XDG_DATA_HOME is followed, and --remove
#   takes them away again.
#
# usage: check-linux-bundle.sh SOURCE TARBALL   (as root: unshare -m)
set -euo pipefail
source_dir=$(cd "${1:?usage: check-linux-bundle.sh SOURCE TARBALL}" && pwd)
tarball=$(readlink -f "${2:?usage: check-linux-bundle.sh SOURCE TARBALL}")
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
  if [ -n "${odd:-}" ]; then umount "$odd" 2>/dev/null || true; fi
  if [ -n "${BUNDLE:-}" ]; then umount "$BUNDLE" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

unpack_bundle "$tarball" "$work/Spiele Ü"
BUNDLE=$(readlink -f "$BUNDLE")
echo "bundle: ${BUNDLE#"$work/"}"
mask_system_qt
[ "$MASKED" -gt 0 ] || fail "no Qt or ICU library of the system found to hide"
# awk reads to the end: leaving early would kill ldconfig with SIGPIPE,
# which pipefail turns into a silent end of this script.
core=$(ldconfig -p | awk '$1 == "libQt6Core.so.6" && !found { print $NF; found = 1 }')
if [ -n "$core" ] && [ -s "$core" ]; then
  fail "the system's $core is still there after masking"
fi
echo "ok: $MASKED Qt and ICU libraries of the system hidden"
system_regex "$source_dir"
from_system() { [[ $1 =~ $SYSTEM_RE ]]; }

# The pieces a player finds in the folder.
for file in Helmtune Tubeload install-menu-entries; do
  [ -x "$BUNDLE/$file" ] || fail "no program $file in the bundle"
done
cmp -s "$BUNDLE/xref.ini" "$source_dir/tubeload/xref.ini" || fail "xref.ini beside Tubeload differs from tubeload/xref.ini"
[ -f "$BUNDLE/qt.conf" ] || fail "no qt.conf beside the programs"
[ -f "$BUNDLE/plugins/platforms/libqxcb.so" ] || fail "no xcb platform plugin"
for po in "$source_dir"/po/*.po; do
  code=$(basename "$po" .po)
  [ "$code" = qps ] || [ -f "$BUNDLE/translations/qtbase_$code.qm" ] || fail "no Qt translation for $code"
done
for lib in "$BUNDLE"/lib/*; do
  if from_system "$(basename "$lib")"; then
    fail "lib/$(basename "$lib") is bundled, but must come from the player's system"
  fi
done

# Every bundled file finds the bundled libraries relative to itself.
mapfile -t elves < <(find "$BUNDLE" -type f \( -name '*.so*' -o -name Helmtune -o -name Tubeload \) | sort)
[ ${#elves[@]} -gt 2 ] || fail "the bundle holds no libraries"
for elf in "${elves[@]}"; do
  rpath=$(objdump -p "$elf" | awk '$1 == "RPATH" || $1 == "RUNPATH" { print $2 }')
  # shellcheck disable=SC2016  # $ORIGIN is the loader's word
  case $rpath in
    '$ORIGIN' | '$ORIGIN/'*) ;;
    *) fail "${elf#"$BUNDLE/"}: RPATH \"$rpath\" is not relative to the file" ;;
  esac
done

# The oldest system the bundle runs on, measured from the symbols it
# imports, is the one the README states: the C library, the C++ runtime,
# FreeType and fontconfig, xcb, Wayland, and the OpenGL dispatch libraries;
# and xkb-data, whose keyboard layouts the bundled xkbcommon reads.
readme=$(tr -s ' \n' '  ' <"$source_dir/README.md")
floor=$(system_floor "$BUNDLE")
floor_of() { awk -F '\t' -v so="$1" '$1 == so { print $2 }' <<<"$floor"; }
stated() {
  if grep -qF -- "$1" <<<"$readme"; then
    echo "ok: the README states $1"
  else
    fail "the bundle needs $2; the README does not say \"$1\""
  fi
}
glibc=$(floor_of libc.so.6)
glibcxx=$(floor_of libstdc++.so.6)
stated "GNU C library ${glibc#GLIBC_} or newer" "$glibc"
stated "C++ runtime with \`$glibcxx\`" "$glibcxx"
for soname_word in libfreetype.so.6=FreeType libfontconfig.so.1=fontconfig libxcb.so.1=libxcb \
  libwayland-client.so.0=libwayland-client; do
  version=$(floor_of "${soname_word%%=*}")
  [ -n "$version" ] || fail "no version measured for ${soname_word%%=*}"
  stated "${soname_word#*=} $version" "${soname_word%%=*} $version"
done
for soname in libEGL.so.1 libOpenGL.so.0 libGLX.so.0; do
  if [ -n "$(floor_of "$soname")" ]; then stated "$soname" "$soname"; fi
done
if [ -f "$BUNDLE/lib/libxkbcommon.so.0" ]; then stated "xkb-data" "xkb-data for its libxkbcommon"; fi

# ldd of each program and plugin: every library that it, or a bundled
# library it loads, needs is found in the bundle or is one the system may
# give. (What a system library needs in turn is the system's matter.)
declare -A needs=()
elf=
while IFS=$'\t' read -r kind value; do
  case $kind in
    FILE) elf=$value ;;
    NEEDED) needs[$elf]+="$value " ;;
  esac
done < <(objdump -p "${elves[@]}" | sed -n -E \
  -e 's/^(.*):[[:space:]]+file format .*/FILE\t\1/p' \
  -e 's/^[[:space:]]+NEEDED[[:space:]]+(.*)$/NEEDED\t\1/p')
others=()
roots=("$BUNDLE/Helmtune" "$BUNDLE/Tubeload")
mapfile -t -O 2 roots < <(find "$BUNDLE/plugins" -name '*.so' | sort)
for root in "${roots[@]}"; do
  declare -A found=() visited=()
  while IFS=$'\t' read -r soname path; do
    # A plugin finds the libraries through its RPATH, $ORIGIN/../../lib.
    [[ $path == "$BUNDLE"/plugins/*/../../lib/* ]] && path=$BUNDLE/lib/${path##*/../../lib/}
    found[$soname]=$path
  done < <(ldd_paths "$root")
  queue=("$root")
  while [ ${#queue[@]} -gt 0 ]; do
    elf=${queue[0]}
    queue=("${queue[@]:1}")
    who=${root#"$BUNDLE/"}
    [ "$elf" = "$root" ] || who+=" through ${elf#"$BUNDLE/"}"
    for soname in ${needs[$elf]:-}; do
      path=${found[$soname]:-}
      if [ -z "$path" ] && ! from_system "$soname"; then
        others+=("$who needs $soname: ldd resolves nothing")
      elif [ "$path" = "not found" ]; then
        others+=("$who needs $soname: not found")
      elif [[ $path == "$BUNDLE"/lib/* ]]; then
        [ -n "${visited[$path]:-}" ] || { visited[$path]=1; queue+=("$path"); }
      elif ! from_system "$soname"; then
        others+=("$who needs $soname: from the system, $path")
      fi
    done
  done
  unset found visited
done
if [ ${#others[@]} -gt 0 ]; then
  fail "libraries found neither in the bundle nor in the allowed system set:"
  printf '  %s\n' "${others[@]}" | sort -u >&2
else
  echo "ok: ldd of ${#roots[@]} programs and plugins: every library met by the bundle or the allowed system set"
fi

# Both programs, started from the bundle, open their windows.
make_scratch_prefix "$source_dir/sample-game" "$work/scratch"
use_scratch_prefix "$work/scratch"
unset QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH LD_LIBRARY_PATH
start_xvfb
for tool in Helmtune Tubeload; do
  QT_QPA_PLATFORM=xcb "$BUNDLE/$tool" >"$work/$tool.log" 2>&1 &
  tool_pid=$!
  if id=$(wait_for_window "$tool_pid" "$tool" 20); then
    echo "ok: $tool opened its window from the bundle"
    problems=$(identity_problems "$id" "$BUNDLE/share/applications/io.github.sh3tools.$tool.desktop")
    [ -z "$problems" ] || fail "$tool from the bundle: $problems"
    mapfile -t mapped < <(mapped_libraries "$tool_pid")
    wanted=("lib/libQt6Core\.so\.6" "lib/libQt6Widgets\.so\.6" "lib/libicuuc\.so\.[0-9]+" "plugins/platforms/libqxcb\.so")
    in_bundle=$(printf '%s\n' "${mapped[@]#"$BUNDLE/"}")
    for piece in "${wanted[@]}"; do
      grep -qxE "$piece" <<<"$in_bundle" || fail "$tool did not load the bundle's $piece"
    done
    # Its pictures are compiled in as raw pixels: no image plugin to load.
    if grep -q "/imageformats/" <<<"$in_bundle"; then
      fail "$tool loaded an image plugin at start"
    fi
    for library in "${mapped[@]}"; do
      case $library in
        "$BUNDLE"/*) ;;
        *libQt* | *libicu* | */qt6/*) fail "$tool loaded $library from the system" ;;
      esac
    done
  else
    cat "$work/$tool.log" >&2
    fail "$tool did not open its window from the bundle"
  fi
  stop_process "$tool_pid"
  tool_pid=
done

# A system library the xcb platform needs, gone: each program names it and
# ends, and does not blame a missing display.
xkb=$(ldconfig -p | awk '$1 == "libxcb-xkb.so.1" && !found { print $NF; found = 1 }')
if [ -n "$xkb" ]; then
  xkb=$(readlink -f "$xkb")
  mount --bind "$(mktemp)" "$xkb"
  for tool in Helmtune Tubeload; do
    status=0
    QT_QPA_PLATFORM=xcb timeout 20 "$BUNDLE/$tool" >"$work/$tool-no-xkb.log" 2>&1 || status=$?
    if [ "$status" -eq 1 ] && grep -q "libxcb-xkb\.so\.1" "$work/$tool-no-xkb.log" &&
      ! grep -q "no display" "$work/$tool-no-xkb.log"; then
      echo "ok: $tool without libxcb-xkb.so.1 says: $(head -n 1 "$work/$tool-no-xkb.log")"
    else
      cat "$work/$tool-no-xkb.log" >&2
      fail "$tool without libxcb-xkb.so.1 ended with status $status and did not name it"
    fi
  done
  umount "$xkb"
else
  fail "no libxcb-xkb.so.1 on this system to take away"
fi

# Menu entries: only the player's data folder changes, never the bundle
# (here read-only, as an unpacked download may be).
mount --bind "$BUNDLE" "$BUNDLE"
mount -o remount,bind,ro "$BUNDLE"
home=$work/player
mkdir -p "$home/.local/share/applications"
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n' >"$home/.local/share/applications/mine.desktop"
: >"$work/menu.log"
unset XDG_DATA_HOME
before=$(cd "$work" && find . -path ./player -prune -o -print | sort)
if ! (cd / && HOME=$home "$BUNDLE/install-menu-entries" >"$work/menu.log" 2>&1); then
  cat "$work/menu.log" >&2
  fail "install-menu-entries failed"
fi
after=$(cd "$work" && find . -path ./player -prune -o -print | sort)
[ "$before" = "$after" ] || fail "install-menu-entries wrote outside the data folder: $(diff <(echo "$before") <(echo "$after") | grep '^>' | head -n 5)"
data=$home/.local/share
expected_files="./applications/io.github.sh3tools.Helmtune.desktop
./applications/io.github.sh3tools.Tubeload.desktop
./applications/mine.desktop
./icons/hicolor/256x256/apps/io.github.sh3tools.Helmtune.png
./icons/hicolor/256x256/apps/io.github.sh3tools.Tubeload.png
./icons/hicolor/64x64/apps/io.github.sh3tools.Helmtune.png
./icons/hicolor/64x64/apps/io.github.sh3tools.Tubeload.png"
files=$(cd "$data" && find . -type f | LC_ALL=C sort)
[ "$files" = "$expected_files" ] || fail "install-menu-entries left: $files"
for tool in Helmtune Tubeload; do
  entry=$data/applications/io.github.sh3tools.$tool.desktop
  [ -f "$entry" ] || continue
  desktop-file-validate "$entry" || fail "$(basename "$entry") is not a valid desktop entry"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ "$exec_line" = "\"$BUNDLE/$tool\"" ] || fail "$tool's entry starts $exec_line, not the program in $BUNDLE"
  [ "$(sed -n 's/^TryExec=//p' "$entry")" = "$BUNDLE/$tool" ] || fail "$tool's entry: TryExec is not the program"
  # Everything but the program is the packaged entry's (which the build
  # adds the translations of Name, Comment and the like to: Comment[de]=).
  diff <(grep -v -e '^Exec=' -e '^TryExec=' -e '^[A-Za-z][A-Za-z]*\[' "$entry") \
       <(grep -v -e '^Exec=' "$source_dir/packaging/io.github.sh3tools.$tool.desktop") >/dev/null ||
    fail "$tool's entry differs from packaging/io.github.sh3tools.$tool.desktop"
  for size in 64x64 256x256; do
    cmp -s "$data/icons/hicolor/$size/apps/io.github.sh3tools.$tool.png" \
           "$BUNDLE/share/icons/hicolor/$size/apps/io.github.sh3tools.$tool.png" ||
      fail "$tool's $size icon differs from the bundle's"
  done
done
# XDG_DATA_HOME, where set, is the data folder.
if ! (HOME=$home XDG_DATA_HOME=$work/player/xdg "$BUNDLE/install-menu-entries" >/dev/null); then
  fail "install-menu-entries with XDG_DATA_HOME failed"
fi
[ -f "$work/player/xdg/applications/io.github.sh3tools.Tubeload.desktop" ] ||
  fail "install-menu-entries ignored XDG_DATA_HOME"
HOME=$home XDG_DATA_HOME=$work/player/xdg "$BUNDLE/install-menu-entries" --remove >/dev/null
# A folder whose name holds each character reserved in an Exec key, a
# tab among them: the entry is valid, and GLib (as GNOME reads menus)
# accepts it and starts the program in that folder.
odd=$work/$'odd a"b $c %d `e` f\\g \'h;&|<>~*?#\ti'
mkdir -p "$odd"
mount --bind "$BUNDLE" "$odd"
HOME=$home XDG_DATA_HOME=$work/odd-data "$odd/install-menu-entries" >/dev/null || fail "install-menu-entries in $odd failed"
entry=$work/odd-data/applications/io.github.sh3tools.Helmtune.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
# shellcheck disable=SC2016
wanted='env "'"$work"'/odd a\\"b \\$c %%d \\`e\\` f\\\\g '"'"'h;&|<>~*?#\ti/Helmtune"'
[ "$exec_line" = "$wanted" ] ||
  fail "in a folder named $(basename "$odd"), Helmtune's entry says Exec=$exec_line, not $wanted"
desktop-file-validate "$entry" || fail "the entry for the folder $(basename "$odd") is not valid"
if command -v gio >/dev/null; then
  : >"$work/gio.log"
  if env -u DISPLAY -u WAYLAND_DISPLAY gio launch "$entry" >>"$work/gio.log" 2>&1; then
    for _ in $(seq 50); do
      grep -q "^Helmtune needs a graphical desktop" "$work/gio.log" && break
      sleep 0.2
    done
    grep -q "^Helmtune needs a graphical desktop" "$work/gio.log" ||
      fail "GLib started the entry for the folder $(basename "$odd"), but not Helmtune: $(cat "$work/gio.log")"
  else
    fail "GLib refuses the entry for the folder $(basename "$odd"): $(cat "$work/gio.log")"
  fi
else
  echo "note: no gio (libglib2.0-bin), the entries are not started through GLib"
fi
umount "$odd"
if ! (HOME=$home "$BUNDLE/install-menu-entries" --remove >"$work/menu.log" 2>&1); then
  cat "$work/menu.log" >&2
  fail "install-menu-entries --remove failed"
fi
files=$(cd "$home" && find . -type f | LC_ALL=C sort)
[ "$files" = "./.local/share/applications/mine.desktop" ] ||
  fail "after --remove the player's folder holds: $files"
[ "$failures" -eq 0 ] && echo "ok: menu entries put in place and taken away in the player's data folder only"

[ "$failures" -eq 0 ] || exit 1
echo "Linux bundle fine on a system without Qt and ICU"
