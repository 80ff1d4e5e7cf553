#!/usr/bin/env bash
# Packs the Linux download from a native build folder:
# sh3tools-<version>-linux-x86_64.tar.gz, one folder that runs wherever it
# is unpacked, on any distribution with the C library of the build machine
# or a newer one:
#
#   sh3tools-<version>-linux-x86_64/
#     Helmtune, Tubeload, xref.ini   the programs (stripped), the catalogue
#     qt.conf                        tells Qt its plugins are in plugins/
#     install-menu-entries           menu entries in the player's own home
#     lib/                           the libraries the programs need
#     plugins/                       the Qt plugins (packaging/linux/plugins.txt)
#     translations/                  Qt's own texts (its folder chooser) in each
#                                    language the programs speak
#     share/                         desktop entries, icons, metainfo
#     README.md, LICENSE
#
# Every library the programs and plugins need is bundled, except those
# packaging/linux/system-libraries.txt names: those come from the player's
# system (and what they need in turn is left to the system too). Each
# program and library finds the bundled ones relative to itself (RPATH
# $ORIGIN/lib, $ORIGIN, $ORIGIN/../../lib), so no launcher script is needed.
#
# usage: scripts/linux-bundle.sh BUILD [OUTPUT_FOLDER]
#   (the tarball goes to OUTPUT_FOLDER, by default BUILD; its path is the
#   last line printed)
set -euo pipefail
build=$(cd "${1:?usage: linux-bundle.sh BUILD [OUTPUT_FOLDER]}" && pwd)
output=${2:-$build}
mkdir -p "$output"
output=$(cd "$output" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
linux=$source_dir/packaging/linux

for tool in patchelf objdump ldd; do
  command -v "$tool" >/dev/null || { echo "linux-bundle: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=sh3tools-$version-linux-x86_64
tarball=$output/$name.tar.gz
work=$output/linux-bundle
stage=$work/$name
rm -rf "$work" "$tarball"
mkdir -p "$stage/lib" "$stage/plugins"

# The install rules put the programs, the catalogue, the desktop entries and
# icons where the .deb has them; the bundle takes them from there.
root=$work/install
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >"$work/install.log"
libexec=$root/usr/libexec/sh3tools
for file in Helmtune Tubeload xref.ini; do
  [ -f "$libexec/$file" ] || { echo "linux-bundle: $file is not built or installed" >&2; exit 1; }
  cp "$libexec/$file" "$stage/$file"
done
cp -R "$root/usr/share/applications" "$root/usr/share/icons" "$root/usr/share/metainfo" "$stage/"
mkdir -p "$stage/share"
mv "$stage/applications" "$stage/icons" "$stage/metainfo" "$stage/share/"
cp "$linux/qt.conf" "$linux/install-menu-entries" "$stage/"
cp "$source_dir/README.md" "$source_dir/LICENSE" "$stage/"

# The Qt plugins, from Qt's own plugin folder.
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null ||
  echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
plugins=()
while read -r plugin; do
  [ -f "$qt_plugins/$plugin" ] || { echo "linux-bundle: no Qt plugin $qt_plugins/$plugin" >&2; exit 1; }
  mkdir -p "$stage/plugins/$(dirname "$plugin")"
  cp "$qt_plugins/$plugin" "$stage/plugins/$plugin"
  plugins+=("$stage/plugins/$plugin")
done < <(grep -v -e '^#' -e '^$' "$linux/plugins.txt")

# Qt's translations of its own texts, for each language in po/.
qt_translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
mkdir -p "$stage/translations"
for po in "$source_dir"/po/*.po; do
  code=$(basename "$po" .po)
  [ "$code" = qps ] && continue
  [ -f "$qt_translations/qtbase_$code.qm" ] ||
    { echo "linux-bundle: no $qt_translations/qtbase_$code.qm (qt6-translations-l10n)" >&2; exit 1; }
  cp "$qt_translations/qtbase_$code.qm" "$stage/translations/"
done

system_patterns=$work/system-libraries.re
grep -v -e '^#' -e '^$' "$linux/system-libraries.txt" >"$system_patterns"
from_system() { printf '%s\n' "$1" | grep -qxE -f "$system_patterns"; }

# Where this machine's loader finds each library the programs and plugins
# need, directly or through another.
declare -A found_at=()
for elf in "$stage/Helmtune" "$stage/Tubeload" "${plugins[@]}"; do
  while IFS=$'\t' read -r soname path; do
    if [ "$path" = "not found" ]; then
      echo "linux-bundle: $soname, needed by $elf, is not installed" >&2
      exit 1
    fi
    found_at[$soname]=$path
  done < <(ldd "$elf" | sed -n -E \
    -e 's/^[[:space:]]*([^ ]+) => (.*) \(0x[0-9a-f]+\)$/\1\t\2/p' \
    -e 's/^[[:space:]]*([^ ]+) => not found$/\1\tnot found/p')
done

needed() { objdump -p "$1" | awk '$1 == "NEEDED" { print $2 }'; }

# Each library needed by a bundled file and not from the system is bundled,
# and what it needs in turn.
queue=("$stage/Helmtune" "$stage/Tubeload" "${plugins[@]}")
declare -A bundled=()
while [ ${#queue[@]} -gt 0 ]; do
  elf=${queue[0]}
  queue=("${queue[@]:1}")
  for soname in $(needed "$elf"); do
    from_system "$soname" && continue
    [ -n "${bundled[$soname]:-}" ] && continue
    path=${found_at[$soname]:-}
    [ -n "$path" ] || { echo "linux-bundle: cannot find $soname, needed by $elf" >&2; exit 1; }
    cp -L "$path" "$stage/lib/$soname"
    chmod 0644 "$stage/lib/$soname"
    bundled[$soname]=1
    queue+=("$stage/lib/$soname")
  done
done

# Each file finds the bundled libraries relative to itself. DT_RPATH rather
# than DT_RUNPATH: it comes before LD_LIBRARY_PATH (which a launcher such as
# Steam may point at libraries of its own) and also serves what the system's
# libraries load. ($ORIGIN is the loader's word, not the shell's.)
# shellcheck disable=SC2016
patchelf --force-rpath --set-rpath '$ORIGIN/lib' "$stage/Helmtune" "$stage/Tubeload"
for lib in "$stage"/lib/*.so*; do
  # shellcheck disable=SC2016
  patchelf --force-rpath --set-rpath '$ORIGIN' "$lib"
done
for plugin in "${plugins[@]}"; do
  # shellcheck disable=SC2016
  patchelf --force-rpath --set-rpath '$ORIGIN/../../lib' "$plugin"
done

chmod -R u=rwX,go=rX "$stage"
chmod 0755 "$stage/Helmtune" "$stage/Tubeload" "$stage/install-menu-entries"
# The same bytes for the same build: names sorted, owner and times fixed.
mtime=$(git -C "$source_dir" log -1 --format=%cI 2>/dev/null || echo 2026-01-01T00:00:00Z)
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner --mtime="$mtime" \
  -cf - "$name" | gzip -n -6 >"$tarball"
rm -rf "$root"
echo "Bundled ${#bundled[@]} libraries and ${#plugins[@]} Qt plugins; $(du -sh "$stage" | cut -f1) unpacked."
echo "Linux bundle: $tarball"
