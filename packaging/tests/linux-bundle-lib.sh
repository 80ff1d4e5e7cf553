# shellcheck shell=bash
# Shell functions of the Linux bundle's tests: unpacking the bundle, hiding
# the system's Qt and ICU, and finding out where a running program took its
# libraries from. Sourced after scripts/scratch-prefix.sh.

# in_private_mounts "$@": runs the calling script again in a mount namespace
# of its own (mounts made there vanish with it), unless it already runs in
# one. Ends with status 77 (skipped) where no such namespace can be made.
in_private_mounts() {
  [ -n "${SH3_PRIVATE_MOUNTS:-}" ] && return 0
  if ! unshare -m --propagation private true 2>/dev/null; then
    echo "SKIP: no mount namespace here (unshare -m needs root)"
    exit 77
  fi
  SH3_PRIVATE_MOUNTS=1 exec unshare -m --propagation private "$0" "$@"
}

# unpack_bundle TARBALL FOLDER: unpacks the bundle into FOLDER and sets
# BUNDLE to the one folder it holds.
unpack_bundle() {
  mkdir -p "$2"
  tar -C "$2" -xzf "$1"
  local folders
  folders=$(find "$2" -mindepth 1 -maxdepth 1)
  if [ "$(printf '%s\n' "$folders" | wc -l)" -ne 1 ] || [ ! -d "$folders" ]; then
    echo "FAIL: the bundle does not hold exactly one folder:" >&2
    printf '%s\n' "$folders" >&2
    return 1
  fi
  # shellcheck disable=SC2034  # the caller's
  BUNDLE=$folders
}

# mask_system_qt: in this mount namespace, puts an empty file over every Qt
# and ICU library of the system and an empty folder over Qt's plugin and
# library folders, as on a system that never had them. Sets MASKED to the
# number of libraries hidden.
mask_system_qt() {
  local empty real
  empty=$(mktemp)
  declare -A seen=()
  MASKED=0
  while read -r real; do
    if [ -z "$real" ] || [ -n "${seen[$real]:-}" ]; then continue; fi
    seen[$real]=1
    mount --bind "$empty" "$real"
    MASKED=$((MASKED + 1))
  done < <(ldconfig -p | awk '$1 ~ /^lib(Qt|icu)/ { print $NF }' | xargs -r readlink -f | sort -u)
  local folder
  for folder in /usr/lib/x86_64-linux-gnu/qt6 /usr/lib/x86_64-linux-gnu/qt5 /usr/lib/qt6 /usr/lib/qt5; do
    if [ -d "$folder" ]; then
      mount -t tmpfs -o size=1m,mode=0755 sh3-masked "$folder"
    fi
  done
}

# system_regex SOURCE: sets SYSTEM_RE to one regular expression that
# matches the sonames of the libraries the bundle may take from the system
# (packaging/linux/system-libraries.txt).
system_regex() {
  # shellcheck disable=SC2034  # the caller's
  SYSTEM_RE="^($(grep -v -e '^#' -e '^$' "$1/packaging/linux/system-libraries.txt" | paste -sd '|'))\$"
}

# mapped_libraries PID: the shared libraries mapped into the process PID.
mapped_libraries() {
  sed -n -E 's/^([^ ]+ +){5}(\/.*\.so[^/]*)$/\2/p' "/proc/$1/maps" | sort -u
}

# ldd_paths ELF: "soname<TAB>path" for each library the loader finds for
# ELF, directly or through another ("not found" for the path when none).
ldd_paths() {
  ldd "$1" 2>/dev/null | sed -n -E \
    -e 's/^[[:space:]]*([^ ]+) => (.*) \(0x[0-9a-f]+\)$/\1\t\2/p' \
    -e 's/^[[:space:]]*([^ ]+) => not found$/\1\tnot found/p'
}
