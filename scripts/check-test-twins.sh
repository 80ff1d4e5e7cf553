#!/usr/bin/env bash
# Checks that no test name stands in both a tool's Qt-only and Win32-only
# window test files: what both windows do belongs in the tool's window
# scenarios, which both run.
# usage: scripts/check-test-twins.sh SOURCE
set -euo pipefail
source_dir=${1:-.}
failures=0
test_names() {
  sed -n 's/^TEST\(_F\|_P\)\?([[:space:]]*[A-Za-z0-9_]*,[[:space:]]*\([A-Za-z0-9_]*\)).*/\2/p' "$@" | sort -u
}
for tool in helmtune tubeload; do
  qt=$(find "$source_dir/$tool/tests" -name "${tool}_qt_*test.cpp" | sort)
  win32=$(find "$source_dir/$tool/tests" -name "${tool}_win32_*test.cpp" | sort)
  if [ -z "$qt" ] || [ -z "$win32" ]; then continue; fi
  # shellcheck disable=SC2086  # one file name a word
  twins=$(comm -12 <(test_names $qt) <(test_names $win32))
  for name in $twins; do
    echo "FAIL: $tool: the test $name stands in both its Qt-only and its Win32-only test file;" \
      "a scenario both windows run belongs in ${tool}_window_scenarios.cpp" >&2
    failures=$((failures + 1))
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "no test twins"
