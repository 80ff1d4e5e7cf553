/*
 * Switches target identification by rewriting the ship class names in both rosters: ON stores the
 * names from the table, OFF stores "-" for each. There is no separate switch in the files, so
 * loading infers the state from one English name.
 */
#include "helmtune/core/target_identification.h"

#include "helmtune/core/game_files.h"
#include "helmtune/core/setting_write.h"
#include "shared/core/profile/profile_functions.h"

namespace sh3::helmtune {

// German umlauts as Windows-1252 bytes: \xE4 = a-umlaut, \xF6 = o-umlaut,
// \xFC = u-umlaut.
const std::array<ShipClass, 20> kShipClasses = {{
    {"Type0", "Patrol Craft", "Patrouillenboot"},
    {"Type1", "Corvette", "Korvette"},
    {"Type2", "Frigate", "Fregatte"},
    {"Type3", "Destroyer Escort", "Begleitzerst\xF6rer"},
    {"Type4", "Destroyer", "Zerst\xF6rer"},
    {"Type5", "Minesweeper", "Minenr\xE4umer"},
    {"Type6", "Light Cruiser", "Leichter Kreuzer"},
    {"Type7", "Heavy Cruiser", "Schwerer Kreuzer"},
    {"Type8", "Escort Carrier", "Begleitflugzeugtr\xE4ger"},
    {"Type9", "Fleet Carrier", "Flottenflugzeugtr\xE4ger"},
    {"Type10", "Battlecruiser", "Schlachtkreuzer"},
    {"Type11", "Battleship", "Schlachtschiff"},
    {"Type12", "Minelayer", "Minenleger"},
    {"Type13", "Auxiliary Cruiser", "Hilfskreuzer"},
    {"Type100", "Replenishment", "Nachschubschiff"},
    {"Type101", "Tanker", "Tanker"},
    {"Type102", "Cargo", "Frachtschiff"},
    {"Type103", "Troop Transport", "Truppentransporter"},
    {"Type104", "Coastal Vessel", "K\xFCstenmotorschiff"},
    {"Type105", "Environmental", "Umgebung"},
}};

ChoiceBoxState NewAutoIdentBox()
{
    // Load and save work with positions, so the order of these entries must agree with
    // kAutoIdentOff and kAutoIdentOn.
    ChoiceBoxState box;
    box.Add("OFF");
    box.Add("ON");
    return box;
}

void LoadTargetIdentification(const std::string& gameFolder, ChoiceBoxState& autoIdent)
{
    // Type0 stands for the whole table, since a save writes every class alike. Only the exact text
    // "Patrol Craft" reads as ON; "-", another name or a missing key (read as "1") gives OFF.
    const std::string type0 =
        ReadINI(gameFolder + kEnglishRoster, kClassNamesSection, kShipClasses[0].key, "1");
    autoIdent.Choose(type0 == kShipClasses[0].english ? kAutoIdentOn : kAutoIdentOff);
}

void SaveTargetIdentification(const std::string& gameFolder, const ChoiceBoxState& autoIdent)
{
    // Anything but ON, a box without a choice included, counts as OFF.
    const bool on = autoIdent.chosen == kAutoIdentOn;
    const std::string english = gameFolder + kEnglishRoster;
    for (const ShipClass& c : kShipClasses)
        WriteSetting(english, kClassNamesSection, c.key, on ? c.english : "-");
    // The German roster is never read for the state; writing it from the same flag keeps both
    // languages in step.
    const std::string german = gameFolder + kGermanRoster;
    for (const ShipClass& c : kShipClasses)
        WriteSetting(german, kClassNamesSection, c.key, on ? c.german : "-");
}

}  // namespace sh3::helmtune
