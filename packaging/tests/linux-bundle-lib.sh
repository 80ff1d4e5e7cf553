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

# system_floor BUNDLE: the oldest version of each library that the bundle
# takes from the system (after system_regex) that its programs, libraries
# and plugins can run with, one "soname<TAB>version" line each: for the C
# library, the C++ runtime and GCC's runtime the newest symbol version they
# import (GLIBC_2.35), for the others the newest version in which a symbol
# they import appeared, as the library's Debian symbols file lists it
# (2.11.0; 0 for "any"); empty where neither tells.
system_floor() {
  local elves imports soname file version
  mapfile -t elves < <(find "$1" -type f \( -name '*.so*' -o -name Helmtune -o -name Tubeload \) | sort)
  imports=$(mktemp)
  # "VERSION NAME" of each symbol imported: "(GLIBC_2.34) memcpy", "Base FT_Done_Face".
  objdump -T "${elves[@]}" | awk '/\*UND\*/ { print (NF > 4 ? $(NF - 1) : "Base"), $NF }' | sort -u >"$imports"
  for soname in $(objdump -p "${elves[@]}" | awk '$1 == "NEEDED" { print $2 }' | sort -u); do
    [[ $soname =~ $SYSTEM_RE ]] || continue
    case $soname in
      libc.so.6) version=$(grep -o '^(GLIBC_[0-9.]*)' "$imports" | tr -d '()' | sort -uV | tail -n 1) ;;
      libstdc++.so.6) version=$(grep -o '^(GLIBCXX_[0-9.]*)' "$imports" | tr -d '()' | sort -uV | tail -n 1) ;;
      libgcc_s.so.1) version=$(grep -o '^(GCC_[0-9.]*)' "$imports" | tr -d '()' | sort -uV | tail -n 1) ;;
      *)
        version=
        file=$(grep -l "^$soname " /var/lib/dpkg/info/*.symbols 2>/dev/null | head -n 1 || true)
        if [ -n "$file" ]; then
          # Its lines " FT_Get_Transform@Base 2.11.0", for the names imported
          # without a version; the Debian epoch and revision left out.
          version=$(awk 'NR == FNR { if ($1 == "Base") want[$2] = 1; next }
                         /^ / { split($1, s, "@"); v = $2; sub(/^[0-9]+:/, "", v); sub(/[-~+].*$/, "", v)
                                if (s[1] in want) print v }' "$imports" "$file" | sort -uV | tail -n 1)
        fi
        ;;
    esac
    printf '%s\t%s\n' "$soname" "$version"
  done
  rm -f "$imports"
}
