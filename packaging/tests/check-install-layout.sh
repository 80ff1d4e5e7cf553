#!/usr/bin/env bash
# Installs the build into a scratch root and checks that the installed pieces
# fit together: each command in the PATH folder is a relative link to its
# program, the catalogue lies beside Tubeload, the licence is in the
# documentation folder, and the desktop entries, icons and metainfo name files
# that are really there.
#
# usage: check-install-layout.sh SOURCE BUILD BINDIR PROGRAMDIR DATADIR VERSION
#   (BINDIR, PROGRAMDIR and DATADIR relative to the prefix, as GNUInstallDirs
#   gives them; VERSION the project's, which the newest release must name)
set -euo pipefail
source_dir=$1 build=$2 bindir=$3 programdir=$4 datadir=$5 version=$6

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  echo "${w}x${h}"
}

# key FILE KEY: the value of KEY= in a desktop entry.
key() {
  sed -n "s/^$2=//p" "$1" | sed -n 1p
}

for tool in Helmtune Tubeload; do
  command=$(echo "$tool" | tr '[:upper:]' '[:lower:]')
  id=io.github.sh3tools.$tool
  program=$usr/$programdir/$tool
  link=$usr/$bindir/$command

  if [ ! -f "$program" ] || [ ! -x "$program" ]; then
    fail "$tool: no program at $programdir/$tool"
  fi
  if [ -L "$link" ]; then
    target=$(readlink "$link")
    case $target in
      /*) fail "$command: link is absolute ($target); it breaks in a moved root" ;;
    esac
    [ "$(readlink -f "$link")" = "$(readlink -f "$program")" ] ||
      fail "$command: link leads to $target, not to the program"
  else
    fail "$command: no link in $bindir"
  fi

  desktop=$usr/$datadir/applications/$id.desktop
  if [ -f "$desktop" ]; then
    exec_command=$(key "$desktop" Exec | awk '{ print $1 }')
    [ -x "$usr/$bindir/$exec_command" ] || fail "$id.desktop: Exec=$exec_command is not in $bindir"
    icon=$(key "$desktop" Icon)
    for size in 64 256; do
      png=$usr/$datadir/icons/hicolor/${size}x${size}/apps/$icon.png
      if [ -f "$png" ]; then
        [ "$(png_size "$png")" = "${size}x${size}" ] ||
          fail "$icon.png in ${size}x${size} is $(png_size "$png")"
      else
        fail "$id.desktop: Icon=$icon has no ${size}x${size} picture"
      fi
    done
  else
    fail "$tool: no $id.desktop"
  fi

  metainfo=$usr/$datadir/metainfo/$id.metainfo.xml
  if [ -f "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "$id.metainfo.xml: wrong id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
      fail "$id.metainfo.xml: does not launch $id.desktop"
    newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | sed -n 1p)
    [ "$newest" = "$version" ] || fail "$id.metainfo.xml: newest release is $newest, the project is $version"
    binary=$(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo")
    [ -x "$usr/$bindir/$binary" ] || fail "$id.metainfo.xml: binary $binary is not in $bindir"
  else
    fail "$tool: no $id.metainfo.xml"
  fi
done

xref=$usr/$programdir/xref.ini
if [ -f "$xref" ]; then
  cmp -s "$xref" "$source_dir/tubeload/xref.ini" || fail "installed xref.ini differs from tubeload/xref.ini"
else
  fail "no xref.ini beside Tubeload in $programdir"
fi

licence=$usr/$datadir/doc/sh3tools/copyright
if [ -f "$licence" ]; then
  cmp -s "$licence" "$source_dir/LICENSE" || fail "installed licence differs from LICENSE"
else
  fail "no licence at $datadir/doc/sh3tools/copyright"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install layout fine"
