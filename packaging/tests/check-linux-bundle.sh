#!/usr/bin/env bash
# The Linux bundle on a system without Qt and ICU: unpacked into a folder
# whose name has a space and a non-ASCII letter, in a mount namespace where
# every Qt and ICU library of this system is an empty file.
#
# - Each file's RPATH is relative to it; no file needs a newer C library
#   or C++ runtime than the README promises.
# - ldd of each program and plugin: every library that it or a bundled
#   library needs resolves inside the bundle, or is one that
#   packaging/linux/system-libraries.txt leaves to the system; any other is
#   listed, and fails the test.
# - Both programs start from the bundle on a virtual display, on a scratch
#   game folder, and each opens its window; Qt, ICU and the Qt plugins they
#   load (the xcb platform, the JPEG reader of Helmtune's background) are
#   the bundle's.
# - install-menu-entries writes the two desktop entries and four icons into
#   the player's data folder and nothing else, the entries start the
#   programs where the folder lies (also one whose name holds each
#   character an Exec key escapes), XDG_DATA_HOME is followed, and --remove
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

# The oldest systems the README promises: the C library 2.36 (Debian 12),
# the C++ runtime of GCC 12 (GLIBCXX_3.4.30).
newest() { objdump -T "${elves[@]}" | grep -o "$1"'_[0-9.]*[0-9]' | sort -uV | tail -n 1; }
glibc=$(newest GLIBC)
glibcxx=$(newest GLIBCXX)
[ "$(printf '%s\n' "$glibc" GLIBC_2.36 | sort -V | tail -n 1)" = GLIBC_2.36 ] ||
  fail "the bundle needs $glibc, newer than the C library 2.36 the README promises"
[ "$(printf '%s\n' "$glibcxx" GLIBCXX_3.4.30 | sort -V | tail -n 1)" = GLIBCXX_3.4.30 ] ||
  fail "the bundle needs $glibcxx, newer than GCC 12's C++ runtime the README promises"
echo "ok: the newest symbol versions needed are $glibc and $glibcxx"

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
  if wait_for_window "$tool_pid" "$tool" 20 >/dev/null; then
    echo "ok: $tool opened its window from the bundle"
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
# A folder whose name holds each character that an Exec key escapes.
# shellcheck disable=SC2016  # the characters themselves
odd=$work/'odd a"b $c %d `e` f\g'
mkdir -p "$odd"
mount --bind "$BUNDLE" "$odd"
HOME=$home XDG_DATA_HOME=$work/odd-data "$odd/install-menu-entries" >/dev/null || fail "install-menu-entries in $odd failed"
entry=$work/odd-data/applications/io.github.sh3tools.Helmtune.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
# shellcheck disable=SC2016
[ "$exec_line" = '"'"$work"'/odd a\\"b \\$c %%d \\`e\\` f\\\\g/Helmtune"' ] ||
  fail "in a folder named $(basename "$odd"), Helmtune's entry says Exec=$exec_line"
desktop-file-validate "$entry" || fail "the entry for the folder $(basename "$odd") is not valid"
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
