// A temporary game folder for the loadout editor's tests: the program's
// folder (AppFolder) is the game folder, holding SH3.EXE, xref.ini and
// data\Cfg\basic.cfg.
#pragma once

#include <string>
#include <string_view>

#include "shared/core/host/host_test_hooks.h"
#include "shared/testing/temp_folder.h"

namespace sh3::tubeload::testing {

inline constexpr std::string_view kBasicCfg = "data/Cfg/basic.cfg";

class GameFolder {
public:
    GameFolder(std::string_view catalogue, std::string_view basicCfg)
    {
        dir.Write("SH3.EXE", "");
        dir.Write("xref.ini", catalogue);
        dir.Write(kBasicCfg, basicCfg);
        sh3::testing::OverrideAppFolder(dir.Logical());
    }
    ~GameFolder() { sh3::testing::OverrideAppFolder(""); }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    std::string BasicCfg() const { return dir.Read(kBasicCfg); }

    sh3::testing::TempFolder dir;
};

// Joins lines with CR LF, each line ended.
inline std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Five torpedoes, two named submarines (sections 0 and 1) and the defaults
// of section 0.
inline const std::string kCatalogue = Lines({
    "; test catalogue",
    "[Torpedos]",
    "0=G7a",
    "1=G7e",
    "2=FAT",
    "3=Falke",
    "4=Zaunkoenig",
    "[SubVersions]",
    "00=Small boat",
    "10=Medium boat",
    "[SUBMARINE_AMMO0]",
    "ForeTubes=2",
    "AftTubes=1",
    "ForeResIntern=1",
    "ForeResExtra=0",
    "ForeResExtern=0",
    "AftResIntern=0",
    "AftResExtern=0",
    "NbYears=2",
    "Year0=Default 39",
    "Year1=Default 40",
    "ForeTube00=3",
    "ForeTube01=3",
    "AftTubes00=3",
    "ForeResIntern00=3",
    "ForeTube10=4",
    "ForeTube11=4",
    "AftTubes10=4",
    "ForeResIntern10=4",
});

// Section 0: three years of 2 bow tubes, 1 stern tube, 1 bow internal and
// 1 stern external reserve slot. Section 1: one year, no bow tubes.
inline const std::string kBasicCfgText = Lines({
    "; loadouts",
    "[GENERAL]",
    "Other=1",
    "[SUBMARINE_AMMO0]",
    "Type=0",
    "Version=0",
    "ForeTubes=2",
    "AftTubes=1",
    "ForeResIntern=1",
    "ForeResExtra=0",
    "ForeResExtern=0",
    "AftResIntern=0",
    "AftResExtern=1",
    "NbYears=3",
    "Year0=1939",
    "Year1=1940",
    "Year2=1941",
    "ForeTube00=0",
    "ForeTube01=1",
    "AftTubes00=2",
    "ForeResIntern00=1",
    "AftResExtern00=-1",
    "ForeTube10=1",
    "ForeTube11=1",
    "AftTubes10=1",
    "ForeResIntern10=1",
    "ForeResIntern11=2",
    "AftResExtern10=0",
    "ForeTube20=2",
    "ForeTube21=2",
    "AftTubes20=2",
    "ForeResIntern20=2",
    "AftResExtern20=2",
    "; end of section 0",
    "[SUBMARINE_AMMO1]",
    "Type=1",
    "Version=0",
    "ForeTubes=0",
    "AftTubes=1",
    "NbYears=1",
    "Year0=1942",
    "AftTubes00=4",
});

}  // namespace sh3::tubeload::testing

namespace sh3::tubeload::testing {

// The text with the first line `from` (without its CR LF) replaced by `to`;
// an empty `to` removes the line.
inline std::string Edited(std::string text, std::string_view from, std::string_view to)
{
    const std::string line = "\r\n" + std::string(from) + "\r\n";
    const auto at = text.find(line);
    if (at == std::string::npos)
        return "<line not found: " + std::string(from) + ">";
    text.replace(at, line.size(), to.empty() ? "\r\n" : "\r\n" + std::string(to) + "\r\n");
    return text;
}

}  // namespace sh3::tubeload::testing
