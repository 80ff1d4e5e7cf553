#!/usr/bin/env bash
# Helmtune.exe under wine, driven with real clicks and keys: a start-up
# message box, choices in drop-down lists (mouse and arrow keys), a click
# that toggles one zoom level, "Save" and "Reload", the game folder chosen
# in the folder dialog and remembered; the game files are checked byte for
# byte.
#   helmtune_e2e.sh <Helmtune.exe> <window_probe.exe> <sample game folder> <output folder>
set -euo pipefail
EXE=$1
E2E_PROBE=$2
SAMPLE=$3
E2E_OUT=$4
source "$(dirname "$0")/../../shared/e2e/e2e.sh"

e2e_setup
TOOLS=$(drive_c "e2e/Helmtune")
GAME=$(drive_c "e2e/SH3 Helm")
rm -rf "$TOOLS" "$GAME"
at_exit "rm -rf '$TOOLS' '$GAME'"
mkdir -p "$TOOLS"
cp "$EXE" "$TOOLS/"
cp -r "$SAMPLE" "$GAME"
# Comments after values that Save rewrites are left to the unit tests.
sed -i 's/^3DRender=32 ;above this the 3D view is not drawn\r$/3DRender=32\r/' "$GAME/data/Cfg/main.cfg"
sed -i 's/^\(ZoomLevels=[0-9,]*\);the attack map stays close\r$/\1\r/' "$GAME/data/Menu/cfg/maps.cfg"
# The game's files as they start out, and as each step should leave them.
START=$E2E_OUT/start
cp -r "$GAME" "$START"
set_game_registry 'C:\e2e\SH3 Helm\'

step "a game folder without German.cfg: the message, answered with a click on OK, ends the program"
mv "$GAME/data/Roster/German.cfg" "$E2E_OUT/German.cfg"
start_program 'C:\e2e\Helmtune\Helmtune.exe'
expect_message_box "SH3 CFG file not found" \
    'Silent Hunter III folder not correct, missing C:\e2e\SH3 Helm\data\Roster\German.cfg!'
answer_with_click OK
expect_program_end 1
mv "$E2E_OUT/German.cfg" "$GAME/data/Roster/German.cfg"
diff -r "$START" "$GAME" >/dev/null || e2e_fail "the game folder changed"

step "opens with the game's settings"
start_program 'C:\e2e\Helmtune\Helmtune.exe'
wait_window Helmtune
HT=$WIN
HT_RECT=$WIN_RECT
wait_control "$HT" cboTC_2 text 256
wait_control "$HT" cboTC_9 text 1024
probe selected "$HT" lstMapZoom_0
[ "$REPLY" = "selected 111111111111000" ] || e2e_fail "navigation zoom levels: $REPLY"
screenshot "$HT" "$HT_RECT" "$E2E_OUT/helmtune-win32.png"

step "choose 512 for CrewEfficiency with the mouse and for Maximum with the arrow keys"
choose_with_mouse "$HT" cboTC_2 10
choose_with_keys "$HT" cboTC_9 10

step "one click takes zoom level 1 off the navigation map, one puts 20000 on"
click_list_entry "$HT" lstMapZoom_0 0
click_list_entry "$HT" lstMapZoom_0 13
probe selected "$HT" lstMapZoom_0
[ "$REPLY" = "selected 011111111111010" ] || e2e_fail "navigation zoom levels after two clicks: $REPLY"
diff -r "$START" "$GAME" >/dev/null || e2e_fail "the game folder changed before Save"
# The title marks the unsaved changes.
wait_window "*Helmtune"
screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/helmtune-win32-unsaved.png"

step "Save writes the choices and beeps"
click_control "$HT" Command1
# The title tells the save for a few seconds, then is the window's own again.
wait_window "Helmtune - Saved"
screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/helmtune-win32-saved.png"
wait_window Helmtune
sed 's/^CrewEfficiency=256\r$/CrewEfficiency=512\r/; s/^Maximum=1024\r$/Maximum=512\r/' \
    "$START/data/Cfg/main.cfg" >"$E2E_OUT/main.cfg"
sed '0,/^ZoomLevels=1,2,5,10,20,50,100,200,500,1000,2000,4000\r$/s//ZoomLevels=2,5,10,20,50,100,200,500,1000,2000,4000,20000\r/' \
    "$START/data/Menu/cfg/maps.cfg" >"$E2E_OUT/maps.cfg"
wait_file "$GAME/data/Cfg/main.cfg" "$E2E_OUT/main.cfg"
wait_file "$GAME/data/Menu/cfg/maps.cfg" "$E2E_OUT/maps.cfg"
sync_window "$HT"
expect_file "$GAME/data/Roster/English.cfg" "$START/data/Roster/English.cfg"
expect_file "$GAME/data/Roster/German.cfg" "$START/data/Roster/German.cfg"
expect_beeps 1

step "Reload drops a choice not saved"
choose_with_mouse "$HT" cboTC_0 12
click_control "$HT" Command2
wait_control "$HT" cboTC_0 text 32
wait_control "$HT" cboTC_2 text 512
expect_file "$GAME/data/Cfg/main.cfg" "$E2E_OUT/main.cfg"

step "closing the window ends the program without saving"
probe close "$HT"
expect_program_end 0
expect_file "$GAME/data/Cfg/main.cfg" "$E2E_OUT/main.cfg"

step "nothing found: Enter (OK), the game folder typed into the folder dialog, and the window opens on it"
"$WINE" reg delete 'HKLM\Software\Ubisoft\Silent Hunter III' /reg:32 /f >/dev/null 2>&1 || e2e_fail "reg delete"
SETTINGS=$(drive_c "users/$(id -un)/AppData/Roaming/sh3tools")
rm -rf "$SETTINGS"
at_exit "rm -rf '$SETTINGS'"
start_program 'C:\e2e\Helmtune\Helmtune.exe'
expect_message_box "SH3 Folder not found" \
    'Silent Hunter III folder not found.  Put me in the folder with SH3.EXE or install the game properly so I can find it!\n\nLooked for SH3.EXE in:\nC:\e2e\Helmtune\\nHKEY_LOCAL_MACHINE\SOFTWARE\Ubisoft\Silent Hunter III\n\nPress OK to choose the game folder (the folder that holds SH3.EXE) yourself, or Cancel to end.'
# OK is the default: Enter takes the offer.
answer_with_keys Return
wait_window "Choose the Silent Hunter III folder"
DIALOG=$WIN
DIALOG_XID=$WIN_XID
probe controls "$DIALOG"
NAME_BOX=$(awk '$3 == "Edit" && $4 == 1' <<<"$REPLY" | head -n 1)
[ -n "$NAME_BOX" ] || e2e_fail "the folder dialog has no name box"
parse_control "$NAME_BOX"
click_at $(((CTL_L + CTL_R) / 2)) $(((CTL_T + CTL_B) / 2))
xdotool windowfocus --sync "$DIALOG_XID"
xdotool type --delay 20 'C:\e2e\SH3 Helm'
xdotool key Return
probe wait-gone "$E2E_TIMEOUT_MS" "$DIALOG"
wait_window Helmtune
HT=$WIN
wait_control "$HT" cboTC_2 text 512
grep -qxF 'C:\e2e\SH3 Helm\' "$SETTINGS/game-folder" || e2e_fail "the chosen folder is not remembered: $(cat "$SETTINGS/game-folder")"
probe close "$HT"
expect_program_end 0

step "the next start opens on the remembered folder without asking"
start_program 'C:\e2e\Helmtune\Helmtune.exe'
wait_window Helmtune
HT=$WIN
wait_control "$HT" cboTC_2 text 512
probe close "$HT"
expect_program_end 0
expect_file "$GAME/data/Cfg/main.cfg" "$E2E_OUT/main.cfg"

step "a German Windows: the window speaks German"
LC_ALL=de_DE.UTF-8 start_program 'C:\e2e\Helmtune\Helmtune.exe'
wait_window Helmtune
wait_control "$WIN" Label1_0 text Zeitraffer
screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/helmtune-win32-de.png"
probe close "$WIN"
expect_program_end 0

step "every other language (--language), and the pseudo-language: every text longer, in accented letters"
for language in es fr it pl ru qps; do
    start_program 'C:\e2e\Helmtune\Helmtune.exe' --language $language
    wait_window Helmtune
    sync_window "$WIN"
    screenshot "$WIN" "$WIN_RECT" "$E2E_OUT/helmtune-win32-$language.png"
    probe close "$WIN"
    expect_program_end 0
done
expect_file "$GAME/data/Cfg/main.cfg" "$E2E_OUT/main.cfg"
echo "PASSED"
