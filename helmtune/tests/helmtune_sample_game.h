// The sample game's files as the settings tweaker's tests start from them,
// and what a save leaves in them, byte for byte. The core tests and the
// window scenarios check against the same tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "helmtune/core/target_identification.h"
#include "shared/core/window/toolkit.h"

namespace sh3::helmtune::testing {

inline const char* const kGameFiles[] = {"data/Cfg/main.cfg", "data/Menu/cfg/maps.cfg",
                                         "data/Roster/English.cfg", "data/Roster/German.cfg"};

// A file of the sample game folder, as shipped.
inline std::string SampleFile(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(HELMTUNE_SAMPLE_GAME) / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text with the first `from` replaced by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The [ClassNames] section that a save writes: every class of the table in
// its order, named in the roster's language (on) or "-" (off).
inline std::string ClassNames(bool on, bool german)
{
    std::string text = "[ClassNames]\r\n";
    for (const ShipClass& c : kShipClasses)
        text += std::string(c.key) + "=" + std::string(on ? (german ? c.german : c.english) : "-") + "\r\n";
    return text;
}

// A sample roster saved with target identification off.
inline std::string SampleRosterSavedOff(const std::string& roster)
{
    std::string text = SampleFile(roster);
    const auto from = text.find("[ClassNames]\r\n");
    const auto to = text.find("\r\n[Ranks]");
    EXPECT_NE(from, std::string::npos) << roster;
    EXPECT_NE(to, std::string::npos) << roster;
    text.replace(from, to - from, ClassNames(false, roster.find("German") != std::string::npos));
    return text;
}

// The user's choices of the save scenario, written: crew efficiency 512,
// maximum 512, the attack map's initial zoom 50, Krieg zoom 40000, zoom
// level 1 off and 20000 on in the navigation map, 4000 on and 500 off in
// the attack map, and target identification off.
inline std::string SampleMainCfgWithUsersChoices()
{
    std::string mainCfg = SampleFile("data/Cfg/main.cfg");
    mainCfg = Replaced(mainCfg, "CrewEfficiency=256", "CrewEfficiency=512");
    return Replaced(mainCfg, "Maximum=1024", "Maximum=512");
}

inline const std::string kDocumentsCopyWithUsersChoices =
    "[TIME COMPRESSION]\r\nLandProximity=32\r\nCriticalDamage=1\r\nCrewEfficiency=512\r\n"
    "AirEnemyDetected=1\r\nEnemyDetected=1\r\nRadioReport=32\r\nPrayState=8\r\nHunterState=8\r\n"
    "3DRender=32\r\nMaximum=512\r\n";

inline std::string SampleMapsCfgWithUsersChoices()
{
    std::string maps = SampleFile("data/Menu/cfg/maps.cfg");
    maps = Replaced(maps, "ZoomLevels=1,2,5,10,20,50,100,200,500,1000,2000,4000",
                    "ZoomLevels=2,5,10,20,50,100,200,500,1000,2000,4000,20000");
    maps = Replaced(maps, "ZoomLevels=1,2,5,10,20,50,100,200,500;the attack map stays close",
                    "ZoomLevels=1,2,5,10,20,50,100,200,4000");
    maps = Replaced(maps, "InitialZoom=20\r\n", "InitialZoom=50\r\n");
    return Replaced(maps, "KriegZoom=1000", "KriegZoom=40000");
}

// maps.cfg with a zoom value that is none of the choices, and as saved:
// the stored values are kept, the missing keys written.
inline const std::string kMapsCfgWithUnofferedZoom =
    "[Map0]\r\nZoomLevels=1,2\r\nInitialZoom=3\r\nCityZoom=750\r\n";
inline const std::string kMapsCfgWithUnofferedZoomSaved =
    "[Map0]\r\nZoomLevels=1,2\r\nInitialZoom=3\r\nCityZoom=750\r\nSymbolZoom=1\r\nGroupsZoom=1\r\n"
    "KriegZoom=1\r\n[Map1]\r\nZoomLevels=1\r\nInitialZoom=1\r\nSymbolZoom=1\r\nGroupsZoom=1\r\n";

// Closing after critical damage was set from 1 to 2 and a zoom level
// toggled (`change`), or changed and changed back.
struct CloseCase {
    const char* name;
    bool change;
    std::optional<MsgAnswer> answer;  // nothing: no question expected
    bool closes;
    bool saved;  // main.cfg ends as SampleMainCfgWithCriticalDamage2, else every file unchanged
};

inline void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const CloseCase kCloseCases[] = {
    {"Unchanged", false, std::nullopt, true, false},
    {"Save", true, MsgAnswer::Save, true, true},
    {"Discard", true, MsgAnswer::Discard, true, false},
    {"Cancel", true, MsgAnswer::Cancel, false, false},
};

inline std::string SampleMainCfgWithCriticalDamage2()
{
    return Replaced(SampleFile("data/Cfg/main.cfg"), "CriticalDamage=1", "CriticalDamage=2");
}

// Land proximity set from 32 to 64 in the window while another program
// changed main.cfg's maximum from 1024 to 2048; "Save", answered `answer`.
struct ChangedOnDiskCase {
    const char* name;
    MsgAnswer answer;
    const char* landProximityOnDisk;
    const char* maximumOnDisk;
    const char* landProximityShown;
    int beeps;
};

inline void PrintTo(const ChangedOnDiskCase& c, std::ostream* os)
{
    *os << c.name;
}

inline const ChangedOnDiskCase kChangedOnDiskCases[] = {
    {"Overwrite", MsgAnswer::Overwrite, "64", "1024", "64", 1},
    {"Reload", MsgAnswer::Reload, "32", "2048", "32", 0},
    {"Cancel", MsgAnswer::Cancel, "32", "2048", "64", 0},
};

}  // namespace sh3::helmtune::testing
