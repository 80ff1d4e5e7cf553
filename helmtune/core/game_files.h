// The game files that the settings tweaker reads and writes, relative to the
// game folder (or, for the documents copy, to the user's documents folder).
#pragma once

#include <string>
#include <vector>

namespace sh3::helmtune {

inline constexpr const char* kMainCfg = "data\\Cfg\\main.cfg";
inline constexpr const char* kMapsCfg = "data\\Menu\\cfg\\maps.cfg";
inline constexpr const char* kEnglishRoster = "data\\Roster\\English.cfg";
inline constexpr const char* kGermanRoster = "data\\Roster\\German.cfg";
inline constexpr const char* kDocumentsMainCfg = "SH3\\data\\cfg\\main.cfg";

// The files that must be in the game folder before the window opens, in the
// order they are checked.
inline std::vector<std::string> RequiredGameFiles()
{
    return {kMainCfg, kMapsCfg, kEnglishRoster, kGermanRoster};
}

}  // namespace sh3::helmtune
