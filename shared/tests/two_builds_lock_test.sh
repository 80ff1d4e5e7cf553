#!/usr/bin/env bash
# Programs of both builds save one file at once, each its own keys, every
# key its own save: a native and a wine program; two wine programs in two
# prefixes; two wine programs that reach the file through two drive
# letters. No key may be lost and no NUL byte may show in the file.
# Run by the Windows build's tests (scripts/wine-ctest.sh sets up wine).
# usage: two_builds_lock_test.sh NATIVE_WRITER WINDOWS_WRITER
set -euo pipefail
# SH3_NATIVE_BUILD, where set, is the native build to take the writer from.
native=${SH3_NATIVE_BUILD:+$SH3_NATIVE_BUILD/shared/tests/profile_writer}
native=${native:-$1}
windows=$2
count=${SH3_LOCK_TEST_KEYS:-300}
wine=${WINELOADER:-wine}
if [ ! -x "$native" ]; then
  echo "FAIL: no native profile_writer at $native: build the native build first (make test-native)" >&2
  exit 1
fi

work=$(mktemp -d)
second=$work/prefix2
finish() {
  WINEPREFIX=$second wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT

# A second prefix, with a wineserver of its own: its own registry, the
# first prefix's Windows folder, and the host's root as Z: and as Y:.
mkdir -p "$second/dosdevices"
cp "$WINEPREFIX"/*.reg "$second/"
[ -f "$WINEPREFIX/.update-timestamp" ] && cp "$WINEPREFIX/.update-timestamp" "$second/"
ln -s "$WINEPREFIX/drive_c" "$second/drive_c"
ln -s ../drive_c "$second/dosdevices/c:"
ln -s / "$second/dosdevices/z:"
ln -s / "$second/dosdevices/y:"

windows_path() { # DRIVE HOST_PATH
  printf '%s:%s' "$1" "$2" | tr / '\\'
}

# run_together NAME FILE COMMAND... (commands separated by "--"): starts
# them at once, then checks that FILE holds every key of sections P1, P2.
run_together() {
  local name=$1 file=$2
  shift 2
  printf '[A]\r\nx=1\r\n' >"$file"
  local pids=() command=()
  local start=$SECONDS
  for argument in "$@" --; do
    if [ "$argument" = "--" ]; then
      "${command[@]}" &
      pids+=($!)
      command=()
    else
      command+=("$argument")
    fi
  done
  local status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $name: a save failed" >&2
    failures=$((failures + 1))
  fi
  local lost
  lost=$(tr -d '\r' <"$file" | awk -v count="$count" '
    /^\[/ { section = substr($0, 2, length($0) - 2); next }
    { split($0, kv, "="); seen[section "/" kv[1]] = kv[2] }
    END {
      lost = 0
      for (s = 1; s <= 2; ++s)
        for (i = 0; i < count; ++i)
          if (seen["P" s "/k" i] != i "") ++lost
      if (seen["A/x"] != "1") ++lost
      print lost
    }')
  local nuls
  nuls=$(tr -cd '\000' <"$file" | wc -c)
  if [ "$lost" != 0 ] || [ "$nuls" != 0 ]; then
    echo "FAIL: $name: $lost of $((2 * count)) keys lost, $nuls NUL bytes in the file" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name: $((2 * count)) keys, none lost, no NUL byte ($((SECONDS - start)) s)"
  fi
}

failures=0

# The second prefix's wineserver starts before the runs, so that its start
# is not counted against the saves.
WINEPREFIX=$second "$wine" cmd /c exit >/dev/null 2>&1 || true

file=$work/native-and-wine.cfg
run_together "a native and a wine program" "$file" \
  "$native" "$file" P1 "$count" -- \
  "$wine" "$windows" "$(windows_path Z "$file")" P2 "$count"

file=$work/two-prefixes.cfg
run_together "two wine programs in two prefixes" "$file" \
  "$wine" "$windows" "$(windows_path Z "$file")" P1 "$count" -- \
  env WINEPREFIX="$second" "$wine" "$windows" "$(windows_path Z "$file")" P2 "$count"

file=$work/two-drive-letters.cfg
run_together "two wine programs through two drive letters" "$file" \
  env WINEPREFIX="$second" "$wine" "$windows" "$(windows_path Z "$file")" P1 "$count" -- \
  env WINEPREFIX="$second" "$wine" "$windows" "$(windows_path Y "$file")" P2 "$count"
[ "$failures" -eq 0 ]
