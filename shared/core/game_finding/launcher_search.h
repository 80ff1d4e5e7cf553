// Finding the game among the installations that game launchers keep: on
// Windows in Steam's libraries; on hosts where the game runs under Wine
// also in Proton's, Lutris', Heroic's and Bottles' prefixes. Only looks;
// never writes into a launcher's files or a prefix.
#pragma once

#include <string>
#include <vector>

namespace sh3 {

struct LauncherSearch {
    bool found = false;
    std::string gameFolder;             // as the programs hold it, ending in "\"
    std::string prefixFolder;           // host path of the prefix the game runs in; "" when unknown
    std::vector<std::string> searched;  // host paths of the folders and prefixes looked at
    // The game folders' folder (steamapps/common) of the first Steam
    // library looked at, else that library; "" when there was none.
    std::string firstLibrary;
};

// Looks below $HOME, in this order: Steam (native, then Flatpak): in every
// library, steamapps/common/*/SH3.EXE and the registry of each
// steamapps/compatdata/*/pfx; Lutris: the prefix of each game's .yml, then
// ~/Games/*; Heroic: the winePrefix of each GamesConfig/*.json, then
// ~/Games/Heroic/Prefixes; Bottles (native, then Flatpak). A prefix counts
// when its registry's game entry, mapped through its own drives, names a
// folder holding SH3.EXE. The first installation found wins.
//
// On Windows: Steam's folder from its registry entries (the player's
// SteamPath, then the machine's InstallPath), then in every library that
// its steamapps/libraryfolders.vdf lists and in Steam's own folder,
// steamapps/common/*/SH3.EXE.
LauncherSearch SearchLaunchers();

// The player's home folder (HOME; USERPROFILE on Windows), "" when unknown.
std::string PlayersHomeFolder();

}  // namespace sh3

namespace sh3 {

// Makes the prefix that the game was found in the one that drive paths,
// the registry and the documents folder are read from ("" for the
// environment's own). Does nothing on Windows.
void UseGamePrefix(const std::string& prefixFolder);

// Where the game's registry entry is read from, as the player would name
// it: the prefix's system.reg under Wine, the registry key on Windows.
std::string RegistryPlace();

}  // namespace sh3
