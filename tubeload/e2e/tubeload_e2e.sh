#!/usr/bin/env bash
# Tubeload.exe under wine, driven with real clicks and keys: a start-up
# message box, choices in the drop-down lists, "Save", "Save to ALL years"
# answered with Cancel and with OK, "Change All", another submarine chosen
# with the loadout unsaved, a count typed in hidden mode; after each step
# the game's basic.cfg is checked byte for byte.
#   tubeload_e2e.sh <Tubeload.exe> <window_probe.exe> <xref.ini> <sample basic.cfg> <output folder>
set -euo pipefail
EXE=$1
E2E_PROBE=$2
CATALOGUE=$3
SAMPLE=$4
E2E_OUT=$5
source "$(dirname "$0")/../../shared/e2e/e2e.sh"

e2e_setup
TOOLS=$(drive_c "e2e/程序 Tubeload")
GAME=$(drive_c "e2e/Игры SH3")
rm -rf "$TOOLS" "$GAME"
at_exit "rm -rf '$TOOLS' '$GAME'"
mkdir -p "$TOOLS" "$GAME/data/Cfg"
cp "$EXE" "$CATALOGUE" "$TOOLS/"
cp "$SAMPLE" "$GAME/data/Cfg/basic.cfg"
BASIC="$GAME/data/Cfg/basic.cfg"
set_game_registry 'C:\e2e\Игры SH3\'

# Expected bytes: the sample with key lines of section [SUBMARINE_AMMO0]
# set to new values (CR LF kept).
expected_with() {
    local script=""
    for edit in "$@"; do
        script+="/^\[SUBMARINE_AMMO0\]/,/^\[/ s/^${edit%%=*}=.*\r\$/${edit}\r/;"
    done
    sed "$script" "$SAMPLE" >"$E2E_OUT/expected.cfg"
    echo "$E2E_OUT/expected.cfg"
}

step "a game folder without SH3.EXE: the message, answered with Escape, ends the program"
start_program 'C:\e2e\程序 Tubeload\Tubeload.exe'
# The message, then where the game was looked for and the offer to choose
# the folder; Escape answers Cancel (Enter would take the offer).
expect_message_box "SH3 Folder not found" \
    'Silent Hunter III folder not found.  Registry pointed to C:\e2e\Игры SH3\ but SH3.exe wasn'"'"'t there!\n\nLooked for SH3.EXE in:\nC:\e2e\程序 Tubeload\\nHKEY_LOCAL_MACHINE\SOFTWARE\Ubisoft\Silent Hunter III\n\nPress OK to choose the game folder (the folder that holds SH3.EXE) yourself, or Cancel to end.'
[ "$BOX_BUTTONS" = "OK Cancel" ] || e2e_fail "buttons: $BOX_BUTTONS"
answer_with_keys Escape
expect_program_end 1
expect_file "$BASIC" "$SAMPLE"

step "opens on the first submarine and year"
touch "$GAME/SH3.EXE"
start_program 'C:\e2e\程序 Tubeload\Tubeload.exe'
wait_window Tubeload
TL=$WIN
TL_RECT=$WIN_RECT
control "$TL" cboSubList
[ "$CTL_TEXT" = "Type IIA" ] || e2e_fail "submarine $CTL_TEXT"
control "$TL" cboYear
[ "$CTL_TEXT" = "1939" ] && [ "$CTL_COUNT" = 3 ] || e2e_fail "year $CTL_TEXT of $CTL_COUNT"
control "$TL" cmdSave
[ "$CTL_ENABLED" = 0 ] || e2e_fail "Save is enabled"

step "choose 1940 and torpedo 3 for bow tube 1 with the mouse, then Save"
choose_with_mouse "$TL" cboYear 1
wait_control "$TL" cboTube_1 text "G7a (TI)"
choose_with_mouse "$TL" cboTube_1 3
wait_control "$TL" cmdSave enabled 1
expect_file "$BASIC" "$SAMPLE"
click_control "$TL" cmdSave
wait_control "$TL" cmdSave enabled 0
# The title tells the save for a few seconds.
wait_window "Tubeload - Saved"
screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/tubeload-win32-saved.png"
SAVED_ONE=$E2E_OUT/saved-one.cfg
cp "$(expected_with ForeTube10=3)" "$SAVED_ONE"
expect_file "$BASIC" "$SAVED_ONE"
expect_beeps 1

step "choose 1941 with the arrow keys and torpedo 5 for bow tube 2"
choose_with_keys "$TL" cboYear 2
wait_control "$TL" cboTube_2 text "G7e (TIII)"
choose_with_mouse "$TL" cboTube_2 5
wait_control "$TL" cmdSave enabled 1

step "Save to ALL years, answered with Cancel, writes nothing"
click_control "$TL" Command1
expect_message_box "Overwrite Warning!" "REALLY overwrite ALL years?"
[ "$BOX_BUTTONS" = "OK Cancel" ] || e2e_fail "buttons: $BOX_BUTTONS"
answer_with_click Cancel
sync_window "$TL"
expect_file "$BASIC" "$SAVED_ONE"
control "$TL" cmdSave
[ "$CTL_ENABLED" = 1 ] || e2e_fail "Save was disabled by a cancelled save"

step "Save to ALL years, answered with Escape, writes nothing"
click_control "$TL" Command1
expect_message_box "Overwrite Warning!" "REALLY overwrite ALL years?"
answer_with_keys Escape
sync_window "$TL"
expect_file "$BASIC" "$SAVED_ONE"
expect_beeps 1

step "Save to ALL years, answered with OK, writes 1941's loadout into every year, a beep for each"
click_control "$TL" Command1
expect_message_box "Overwrite Warning!" "REALLY overwrite ALL years?"
answer_with_click OK
wait_control "$TL" cmdSave enabled 0
sync_window "$TL"
expect_file "$BASIC" "$(expected_with ForeTube00=1 ForeTube01=5 ForeTube02=3 ForeResIntern00=1 ForeResIntern01=2 \
    ForeTube10=1 ForeTube11=5 ForeTube12=3 ForeResIntern10=1 ForeResIntern11=2 ForeTube21=5)"
cp "$BASIC" "$E2E_OUT/saved-all.cfg"
expect_beeps 4

step "Change All sets every slot to the chosen torpedo and writes nothing"
choose_with_mouse "$TL" cboTube_0 2
click_control "$TL" cmdChangeAll
wait_control "$TL" cmdSave enabled 1
for row in 1 2 3 4 5; do
    control "$TL" "cboTube_$row"
    [ "$CTL_SEL" = 2 ] || e2e_fail "row $row shows entry $CTL_SEL"
done
expect_file "$BASIC" "$E2E_OUT/saved-all.cfg"

step "another submarine with the loadout unsaved asks first; Escape (Cancel) keeps the loadout"
# The title marks the unsaved loadout.
wait_window "*Tubeload"
screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/tubeload-win32-unsaved.png"
SWITCH_QUESTION='Save the changed loadout of Type IIA, 1941 before showing Type VIIC?'
click_entry_with_mouse "$TL" cboSubList 3
expect_message_box Tubeload "$SWITCH_QUESTION"
# Buttons of its own words, as its text speaks.
[ "$BOX_BUTTONS" = "Save Discard Cancel" ] || e2e_fail "buttons: $BOX_BUTTONS"
screenshot "$BOX" "$WIN_RECT" "$E2E_OUT/tubeload-win32-question.png"
answer_with_keys Escape
wait_control "$TL" cboSubList selection 0
wait_control "$TL" cboTube_1 selection 2
control "$TL" cmdSave
[ "$CTL_ENABLED" = 1 ] || e2e_fail "Save was disabled by staying"
expect_file "$BASIC" "$E2E_OUT/saved-all.cfg"

step "choosing Type VIIC, the loadout discarded, grows the window for its rows"
click_entry_with_mouse "$TL" cboSubList 3
expect_message_box Tubeload "$SWITCH_QUESTION"
# The box is on the screen (mapped) before the click.
xdotool windowfocus --sync "$BOX_XID"
answer_with_click Discard
wait_control "$TL" cboSubList selection 3
wait_control "$TL" cboYear text 1940-06
expect_file "$BASIC" "$E2E_OUT/saved-all.cfg"
wait_window Tubeload
TL_RECT=$WIN_RECT
screenshot "$TL" "$TL_RECT" "$E2E_OUT/tubeload-win32.png"

step "closing the window ends the program without saving"
probe close "$TL"
expect_program_end 0
expect_file "$BASIC" "$E2E_OUT/saved-all.cfg"

step "hidden mode (Tubeload.exe Quiver): a typed count is a change, is saved and shapes the next grid"
start_program 'C:\e2e\程序 Tubeload\Tubeload.exe' Quiver
wait_window Tubeload
TL=$WIN
choose_with_mouse "$TL" cboYear 1
click_control "$TL" txtAftReserve
# The count offers Save like any other change.
keys "$WIN_XID" End BackSpace 1
wait_control "$TL" txtAftReserve text 1
wait_control "$TL" cmdSave enabled 1
choose_with_mouse "$TL" cboTube_1 2
click_control "$TL" cmdSave
wait_control "$TL" cmdSave enabled 0
sed '/^\[SUBMARINE_AMMO0\]/,/^\[/ { s/^AftResIntern=0\r$/AftResIntern=1\r/; s/^ForeTube10=1\r$/ForeTube10=2\r/ }' \
    "$E2E_OUT/saved-all.cfg" >"$E2E_OUT/saved-hidden.cfg"
expect_file "$BASIC" "$E2E_OUT/saved-hidden.cfg"
expect_beeps 1
choose_with_mouse "$TL" cboYear 2
wait_control "$TL" lblTube_6 text "Aft Res 1:"
expect_file "$BASIC" "$E2E_OUT/saved-hidden.cfg"
probe close "$TL"
expect_program_end 0

# (Helmtune's run takes German from the desktop's language; here, in a
# folder with a Chinese name, wine needs the UTF-8 locale of the session.)
step "--language de: the window speaks German"
start_program 'C:\e2e\程序 Tubeload\Tubeload.exe' --language de
wait_window Tubeload
wait_control "$WIN" lblTube_1 text "Bugrohr 1:"
screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/tubeload-win32-de.png"
DE=$WIN
control "$DE" cboYear
YEAR=$CTL_TEXT
# A question and its buttons speak German too; Escape stays.
choose_with_mouse "$DE" cboTube_1 3
click_entry_with_mouse "$DE" cboSubList 3
expect_message_box Tubeload "Die geänderte Beladung von Type IIA, $YEAR speichern, bevor Type VIIC gezeigt wird?"
[ "$BOX_BUTTONS" = "Speichern Verwerfen Abbrechen" ] || e2e_fail "buttons: $BOX_BUTTONS"
screenshot "$BOX" "$WIN_RECT" "$E2E_OUT/tubeload-win32-question-de.png"
answer_with_keys Escape
wait_control "$DE" cboSubList selection 0
click_entry_with_mouse "$DE" cboSubList 3
expect_message_box Tubeload "Die geänderte Beladung von Type IIA, $YEAR speichern, bevor Type VIIC gezeigt wird?"
xdotool windowfocus --sync "$BOX_XID"
answer_with_click Verwerfen
wait_control "$DE" cboSubList selection 3
probe close "$DE"
expect_program_end 0

step "every other language (--language), and the pseudo-language: every text longer, in accented letters"
for language in es fr it pl ru qps; do
    start_program 'C:\e2e\程序 Tubeload\Tubeload.exe' --language $language
    wait_window Tubeload
    sync_window "$WIN"
    screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/tubeload-win32-$language.png"
    probe close "$WIN"
    expect_program_end 0
done
expect_file "$BASIC" "$E2E_OUT/saved-hidden.cfg"
echo "PASSED"
