#!/usr/bin/env bash
# The format check itself: it passes a file written the house way and
# fails one that is not, naming it.
set -euo pipefail
source_dir=$(cd "${1:-.}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/.clang-format" "$work/"
printf 'int Twice(int value)\n{\n    return 2 * value;\n}\n' >"$work/good.cpp"
printf 'int Twice( int value ) { return 2*value; }\n' >"$work/bad.cpp"

"$source_dir/scripts/check-format.sh" "$work" good.cpp >/dev/null || { echo "FAIL: a well-formatted file was refused" >&2; exit 1; }
if output=$("$source_dir/scripts/check-format.sh" "$work" good.cpp bad.cpp 2>&1); then
  echo "FAIL: a misformatted file passed the check" >&2
  exit 1
fi
grep -q 'bad.cpp' <<<"$output" || { echo "FAIL: the check did not name the misformatted file: $output" >&2; exit 1; }
grep -q 'good.cpp' <<<"$output" && { echo "FAIL: the check named a well-formatted file: $output" >&2; exit 1; }
echo "format check fine"
