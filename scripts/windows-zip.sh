#!/usr/bin/env bash
# Packs the Windows download from a Windows build folder:
# sh3tools-<version>-windows.zip with both programs (stripped), xref.ini
# beside Tubeload, the README for Windows players and the licence, with
# Windows line ends. No folder inside: unpacked beside SH3.EXE, the programs
# edit that installation; the texts carry the project's name so that they
# never replace a file of the game. A program not built yet is left out,
# with a note.
set -euo pipefail
build=${1:-build-windows}
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="sh3tools-$version-windows"
stage="$build/zip/$name"
zipfile="$(cd "$build" && pwd)/$name.zip"

rm -rf "$build/zip" "$zipfile"
mkdir -p "$stage"
crlf() { sed 's/\r*$/\r/' "$1" > "$2"; }

for program in Helmtune Tubeload; do
  exe=$(find "$build" -path "$build/zip" -prune -o -name "$program.exe" -print -quit)
  if [ -z "$exe" ]; then
    echo "Note: $program.exe is not built yet; the zip is made without it." >&2
    continue
  fi
  x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$exe"
  if [ "$program" = Tubeload ]; then
    cp "$here/tubeload/xref.ini" "$stage/xref.ini"
  fi
done
crlf "$here/packaging/windows/README.txt" "$stage/sh3tools-README.txt"
if [ -f "$here/LICENSE" ]; then
  crlf "$here/LICENSE" "$stage/sh3tools-LICENSE.txt"
fi

(cd "$stage" && TZ=UTC zip -q -X -r "$zipfile" .)
echo "Windows zip: $zipfile"
