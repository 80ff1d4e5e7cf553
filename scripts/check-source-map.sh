#!/usr/bin/env bash
# Checks that every folder or file the README's "Source map" names exists.
# usage: scripts/check-source-map.sh SOURCE
set -euo pipefail
source_dir=${1:-.}
failures=0
entries=$(sed -n '/^## Source map/,/^## /p' "$source_dir/README.md" | sed -n 's/^- `\([^`]*\)`:.*/\1/p')
[ -n "$entries" ] || { echo "FAIL: README.md has no Source map entries" >&2; exit 1; }
for entry in $entries; do
  if [ ! -e "$source_dir/$entry" ]; then
    echo "FAIL: the Source map names $entry, which is not in the tree" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "source map fine ($(echo "$entries" | wc -l) entries)"
