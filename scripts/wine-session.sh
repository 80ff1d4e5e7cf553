# Sourced by the scripts that run the Windows build under wine: a
# throw-away prefix of the build's own (never the user's), wine's
# environment, one virtual X display (Xvfb) and one wineserver for the whole
# run, both stopped when the sourcing script exits.
#
# usage: build=<build folder>; source scripts/wine-session.sh
# Sets WINEPREFIX, DISPLAY and wine (the loader to run programs with).
export WINEPREFIX="${SH3_TEST_WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG=-all
# Wine names the files on the Linux disk in the locale's character set; in
# a UTF-8 locale every Windows file name can exist there (the tests name
# their folders in Cyrillic, Greek and Chinese). C.UTF-8 is always present.
export LC_ALL=C.UTF-8
# The programs speak English unless a test asks for another language.
unset LANGUAGE
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=wine
# Where wine's 32-bit loader is installed but cannot run on this machine,
# the 64-bit loader is the one to use.
if ! wine --version >/dev/null 2>&1 && [ -x /usr/lib/wine/wine64 ]; then
  export WINELOADER=/usr/lib/wine/wine64
  wine=/usr/lib/wine/wine64
fi

xvfb=""
wine_session_end() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap wine_session_end EXIT

# A screen larger than any window, also at 144 dpi.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
timeout 30 bash -c "until [ -s '$display_file' ]; do sleep 0.05; done" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"
rm -f "$display_file"

# One wineserver for the whole run, kept while programs come and go.
mkdir -p "$WINEPREFIX"
wineserver -p 2>/dev/null || true  # or the one already running
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Preparing a wine prefix in $WINEPREFIX"
  "$wine" wineboot --init >/dev/null 2>&1 || true
fi
# The fonts of wine's own (Tahoma among them), which a new prefix lacks.
if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ] && ls /usr/share/wine/fonts/*.ttf >/dev/null 2>&1; then
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
fi
# No window manager runs on the virtual display: windows that wine leaves
# to none show and close without waiting for one.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
