#!/usr/bin/env bash
# Checks that C++ sources follow .clang-format; with --fix, formats them.
# usage: scripts/check-format.sh [--fix] [SOURCE [FILE ...]]
# Without FILEs: every .cpp and .h file that git tracks under SOURCE.
set -euo pipefail
fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
source_dir=${1:-.}
shift || true
cd "$source_dir"

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null; then
    formatter=$candidate
    break
  fi
done
[ -n "$formatter" ] || { echo "FAIL: clang-format is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files found in $source_dir" >&2; exit 1; }

if [ "$fix" -eq 1 ]; then
  "$formatter" -i --style=file "${files[@]}"
  echo "formatted ${#files[@]} files"
  exit 0
fi

drifting=()
for file in "${files[@]}"; do
  "$formatter" --style=file --dry-run -Werror "$file" >/dev/null 2>&1 || drifting+=("$file")
done
if [ ${#drifting[@]} -gt 0 ]; then
  echo "FAIL: ${#drifting[@]} file(s) differ from .clang-format (make format fixes them):" >&2
  printf '  %s\n' "${drifting[@]}" >&2
  exit 1
fi
echo "format fine (${#files[@]} files)"
