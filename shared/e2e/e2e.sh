# End-to-end testing of the Windows programs: each program runs under wine
# on a virtual X display and is driven with real mouse clicks and keys
# (xdotool), as a player drives it. window_probe.exe, running beside it in
# the same wine session, tells where each control is and what it shows.
#
# Sourced by each tool's test script, with:
#   E2E_PROBE   window_probe.exe
#   E2E_OUT     a folder for logs and screenshots (made afresh)
# From the environment (scripts/wine-ctest.sh sets both for the whole run;
# where one is missing it is made here): DISPLAY, WINEPREFIX.
#
# Every wait polls with a time-out; nothing sleeps a fixed time. A step
# that fails ends the test at once: nothing is retried.

set -euo pipefail

: "${E2E_TIMEOUT_MS:=30000}"
E2E_STEP=""
E2E_OWN_XVFB=""
E2E_PROBE_PID=""
E2E_CLEANUPS=()

e2e_fail() {
    echo "FAILED: ${E2E_STEP}: $*" >&2
    exit 1
}

# Starts a step of the scenario; its name appears in any failure.
E2E_START=$EPOCHREALTIME
step() {
    E2E_STEP="$*"
    local now=${EPOCHREALTIME/./} start=${E2E_START/./}
    local tenths=$(((now - start) / 100000))
    printf -- '--- %4d.%d s  %s\n' $((tenths / 10)) $((tenths % 10)) "$*"
}

e2e_cleanup() {
    local status=$?
    for ((i = ${#E2E_CLEANUPS[@]} - 1; i >= 0; i--)); do
        eval "${E2E_CLEANUPS[i]}" || true
    done
    if [ -n "$E2E_PROBE_PID" ]; then
        echo quit >&"${PROBE[1]}" 2>/dev/null || true
        timeout 20 tail --pid="$E2E_PROBE_PID" -f /dev/null 2>/dev/null || true
    fi
    [ -n "$E2E_OWN_XVFB" ] && kill "$E2E_OWN_XVFB" 2>/dev/null
    exit $status
}
trap e2e_cleanup EXIT

# Runs `command` when the test ends, after those registered later.
at_exit() {
    E2E_CLEANUPS+=("$1")
}

# --- environment -----------------------------------------------------------

e2e_setup() {
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    WINE=wine
    # Where wine's 32-bit loader is installed but cannot run on this
    # machine, the 64-bit loader is the one to use.
    if ! wine --version >/dev/null 2>&1 && [ -x /usr/lib/wine/wine64 ]; then
        export WINELOADER=/usr/lib/wine/wine64
        WINE=/usr/lib/wine/wine64
    fi
    if [ -z "${DISPLAY:-}" ]; then
        local displayfile="$E2E_OUT/display"
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" 2>"$E2E_OUT/xvfb.log" &
        E2E_OWN_XVFB=$!
        timeout 30 bash -c "until [ -s '$displayfile' ]; do sleep 0.05; done" || e2e_fail "Xvfb did not start"
        export DISPLAY=":$(cat "$displayfile")"
    fi
    export WINEPREFIX="${WINEPREFIX:-$E2E_OUT/wineprefix}"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Preparing a wine prefix in $WINEPREFIX"
        "$WINE" wineboot --init >/dev/null 2>&1 || true
        # A session's server (scripts/wine-session.sh) stays on: waiting
        # for it to end would wait for ever.
        timeout 60 wineserver -w || true
    fi
    # Tahoma and the other fonts of wine's own, which a new prefix lacks.
    if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/tahoma.ttf" ] && ls /usr/share/wine/fonts/*.ttf >/dev/null 2>&1; then
        cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    # No window manager: windows that wine leaves to none show and close
    # without waiting for one.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
        e2e_fail "reg add Managed"
    # The programs' beeps, seen as calls of MessageBeep in their wine log.
    "$WINE" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d user32.MessageBeep /f \
        >/dev/null 2>&1 || e2e_fail "reg add RelayInclude"
    coproc PROBE { "$WINE" "$E2E_PROBE" 2>"$E2E_OUT/probe.log"; }
    E2E_PROBE_PID=$PROBE_PID
}

# The Linux path of a path on the prefix's drive C.
drive_c() {
    echo "$WINEPREFIX/drive_c/$1"
}

# Points the game's registry entry at a Windows folder (ending in "\"), in
# the 32-bit view as the game's installer writes it; removed when the test
# ends.
set_game_registry() {
    "$WINE" reg add 'HKLM\Software\Ubisoft\Silent Hunter III' /v InstalledPath /t REG_SZ /d "$1" /reg:32 /f \
        >/dev/null 2>&1 || e2e_fail "reg add"
    at_exit "'$WINE' reg delete 'HKLM\\Software\\Ubisoft\\Silent Hunter III' /reg:32 /f >/dev/null 2>&1"
}

# --- the probe ---------------------------------------------------------------

# Sends one command to the probe; its answer is in $REPLY (a block ending
# in "end" for "controls"). A time-out or error answer fails the test.
probe() {
    echo "$*" >&"${PROBE[1]}"
    local line
    if ! IFS= read -r -t 120 line <&"${PROBE[0]}"; then
        e2e_fail "no answer from the probe to: $*"
    fi
    REPLY="${line%$'\r'}"
    if [ "${1}" = "controls" ]; then
        while [ "$line" != "end" ]; do
            IFS= read -r -t 60 line <&"${PROBE[0]}" || e2e_fail "probe block cut off"
            line=${line%$'\r'}
            REPLY+=$'\n'"$line"
        done
    fi
    case "$REPLY" in
        timeout* | error*) e2e_fail "probe: $* -> $REPLY" ;;
    esac
}

# Waits for a shown top-level window titled $1; sets WIN (its handle),
# WIN_RECT (left top right bottom on the screen) and WIN_XID.
wait_window() {
    probe wait-window "$E2E_TIMEOUT_MS" "$1"
    read -r _ WIN l t r b WIN_XID <<<"$REPLY"
    WIN_RECT="$l $t $r $b"
}

# The state of control $2 (a name such as cboYear) of window $1;
# sets CTL_CLASS CTL_VISIBLE CTL_ENABLED CTL_L CTL_T CTL_R CTL_B CTL_SEL
# CTL_COUNT CTL_TEXT.
control() {
    probe get "$1" "$2"
    parse_control "$REPLY"
}

parse_control() {
    read -r _ _ CTL_CLASS CTL_VISIBLE CTL_ENABLED CTL_L CTL_T CTL_R CTL_B CTL_SEL CTL_COUNT CTL_TEXT <<<"$1"
}

# Waits until field $3 (visible, enabled, selection, count, text) of
# control $2 of window $1 reads $4.
wait_control() {
    probe wait "$E2E_TIMEOUT_MS" "$1" "$2" "$3" "${@:4}"
    parse_control "$REPLY"
}

# Waits until the window's thread has finished handling what came before.
sync_window() {
    probe sync "$E2E_TIMEOUT_MS" "$1"
}

# --- input -------------------------------------------------------------------

click_at() {
    xdotool mousemove "$1" "$2" click 1
}

# A left click in the middle of control $2 of window $1.
click_control() {
    control "$1" "$2"
    [ "$CTL_VISIBLE" = 1 ] && [ "$CTL_ENABLED" = 1 ] || e2e_fail "$2 cannot be clicked"
    click_at $(((CTL_L + CTL_R) / 2)) $(((CTL_T + CTL_B) / 2))
}

# Keys to window $1 (after giving it the keyboard focus).
keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
}

# Chooses entry $3 of drop-down list $2 of window $1 with the mouse: opens
# the list with a click and clicks the entry.
choose_with_mouse() {
    click_entry_with_mouse "$@"
    wait_control "$1" "$2" selection "$3"
}

# Opens drop-down list $2 of window $1 with a click and clicks its entry $3;
# waits only for the list to close (the window may ask before it takes it).
click_entry_with_mouse() {
    local window=$1 name=$2 index=$3
    click_control "$window" "$name"
    probe wait-dropped "$E2E_TIMEOUT_MS" "$window" "$name"
    local l t r b top height
    read -r _ l t r b top height <<<"$REPLY"
    local rows=$(((b - t) / height))
    if [ "$index" -lt "$top" ] || [ "$index" -ge $((top + rows)) ]; then
        e2e_fail "entry $index of $name is not in the open list (top $top, $rows rows)"
    fi
    click_at $((l + (r - l) / 2)) $((t + (index - top) * height + height / 2))
    probe wait-closed "$E2E_TIMEOUT_MS" "$window" "$name"
}

# Chooses entry $3 of drop-down list $2 of window $1 with the keyboard:
# opens the list with a click, moves with the arrow keys, takes the entry
# with Enter.
choose_with_keys() {
    local window=$1 name=$2 index=$3
    control "$window" "$name"
    local from=$CTL_SEL
    click_control "$window" "$name"
    probe wait-dropped "$E2E_TIMEOUT_MS" "$window" "$name"
    local key=Down steps=$((index - from))
    if [ "$steps" -lt 0 ]; then
        key=Up
        steps=$((-steps))
    fi
    local arrows=()
    for ((i = 0; i < steps; i++)); do arrows+=("$key"); done
    keys "$WIN_XID" "${arrows[@]}" Return
    probe wait-closed "$E2E_TIMEOUT_MS" "$window" "$name"
    wait_control "$window" "$name" selection "$index"
}

# Waits for a message box titled $1 and checks its text ($2); sets BOX to
# its handle and BOX_BUTTONS to its buttons' texts ("&" left out).
expect_message_box() {
    wait_window "$1"
    BOX=$WIN
    BOX_XID=$WIN_XID
    probe controls "$BOX"
    local texts buttons=()
    texts=$(awk '$3 == "Static"' <<<"$REPLY" | sed -E 's/^([^ ]* ){11}//')
    grep -qxF -- "$2" <<<"$texts" || e2e_fail "message box '$1' says '$texts', not '$2'"
    while read -r line; do
        buttons+=("${line//&/}")
    done < <(awk '$3 == "Button"' <<<"$REPLY" | sed -E 's/^([^ ]* ){11}//')
    BOX_BUTTONS="${buttons[*]}"
    BOX_CONTROLS="$REPLY"
}

# Clicks the button labelled $1 of the message box found last, and waits
# for the box to go.
answer_with_click() {
    local line
    local candidate
    line=""
    while IFS= read -r candidate; do
        local text
        text=$(sed -E 's/^([^ ]* ){11}//; s/&//g' <<<"$candidate")
        [ "$text" = "$1" ] && line=$candidate
    done < <(awk '$3 == "Button"' <<<"$BOX_CONTROLS")
    [ -n "$line" ] || e2e_fail "no button $1 in the message box (buttons: $BOX_BUTTONS)"
    parse_control "$line"
    click_at $(((CTL_L + CTL_R) / 2)) $(((CTL_T + CTL_B) / 2))
    probe wait-gone "$E2E_TIMEOUT_MS" "$BOX"
}

# Presses keys in the message box found last, and waits for it to go.
answer_with_keys() {
    keys "$BOX_XID" "$@"
    probe wait-gone "$E2E_TIMEOUT_MS" "$BOX"
}

# --- programs and files --------------------------------------------------------

# Starts a Windows program (Windows path $1, arguments after it); its
# process id is in $PROGRAM, its wine log (with its beeps) in $PROGRAM_LOG.
E2E_STARTS=0
start_program() {
    E2E_STARTS=$((E2E_STARTS + 1))
    PROGRAM_LOG="$E2E_OUT/$(basename "${1//\\//}" .exe)-$E2E_STARTS.log"
    WINEDEBUG=+relay "$WINE" "$@" >"$PROGRAM_LOG" 2>&1 &
    PROGRAM=$!
    # A test that fails half-way leaves no program behind.
    at_exit "kill $PROGRAM 2>/dev/null"
}

# Waits for the program started last to end; checks its exit status ($1).
expect_program_end() {
    local status=0
    timeout $((E2E_TIMEOUT_MS / 1000)) tail --pid="$PROGRAM" -f /dev/null || e2e_fail "the program did not end"
    wait "$PROGRAM" || status=$?
    [ "$status" = "$1" ] || e2e_fail "the program ended with $status, not $1"
}

# Checks that file $1 holds exactly the bytes of file $2.
expect_file() {
    if ! cmp -s "$1" "$2"; then
        diff -u --text "$2" "$1" | head -40 >&2 || true
        e2e_fail "$1 differs from what was expected"
    fi
}

# Saves what the screen shows of window $1 (its rectangle, $2) as $3.
screenshot() {
    probe paint "$1"
    local l t r b
    read -r l t r b <<<"$2"
    import -window root -crop "$((r - l))x$((b - t))+$l+$t" +repage "$3" || e2e_fail "screenshot $3"
    echo "Screenshot: $3"
}

# Clicks entry $3 of list box $2 of window $1; in a list that toggles
# entries on click, waits until that entry's flag has turned over.
click_list_entry() {
    local window=$1 name=$2 index=$3
    probe selected "$window" "$name"
    local flags=${REPLY#selected }
    local flag=${flags:index:1}
    local wanted="${flags:0:index}$((1 - flag))${flags:index+1}"
    # An entry out of view is brought into it with the mouse wheel, as a
    # user would.
    local turns=0 answer direction x y
    while :; do
        probe list-item "$window" "$name" "$index"
        read -r answer direction x y <<<"$REPLY"
        [ "$answer" = out-of-view ] || break
        [ "$turns" -lt 20 ] || e2e_fail "entry $index of $name does not come into view"
        xdotool mousemove "$x" "$y" click "$([ "$direction" = down ] && echo 5 || echo 4)"
        turns=$((turns + 1))
        sync_window "$window"
    done
    read -r _ x y <<<"$REPLY"
    click_at "$x" "$y"
    probe wait-selected "$E2E_TIMEOUT_MS" "$window" "$name" "$wanted"
}

# Waits until file $1 holds exactly the bytes of file $2 (a program
# writing it in its own time), then checks it once more.
wait_file() {
    local deadline=$((SECONDS + E2E_TIMEOUT_MS / 1000))
    until cmp -s "$1" "$2"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            expect_file "$1" "$2"
        fi
        sleep 0.05
    done
}

# Checks that the program started last has beeped $1 times in all; waits
# for beeps still to come, up to the time-out.
expect_beeps() {
    local deadline=$((SECONDS + E2E_TIMEOUT_MS / 1000)) count
    while :; do
        count=$(grep -c "Call user32.MessageBeep" "$PROGRAM_LOG" || true)
        [ "$count" -ge "$1" ] && break
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.05
    done
    [ "$count" = "$1" ] || e2e_fail "$count beeps, not $1"
}
