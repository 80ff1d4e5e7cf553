// Finding the game's installation folder (the game folder).
#pragma once

#include <string>
#include <vector>

#include "toolkit.h"

namespace sh3 {

struct GameFolderSearch {
    bool found = false;
    std::string gameFolder;  // ends in exactly one "\" when found
    std::string title;       // the message to show when not found
    std::string text;
};

// The program's own folder when it holds "SH3.EXE", else the folder named
// by the game's registry entry; then every required file (relative to the
// game folder, tested in order) must exist. Shows nothing itself.
GameFolderSearch SearchGameFolder(const std::vector<std::string>& requiredFiles);

// SearchGameFolder, and on failure its message box (stop icon) followed by
// the end of the program with status 1. Returns the game folder, or "" after
// ending the program (only a test toolkit lets the call return then).
std::string LocateGameFolder(Toolkit& toolkit, const std::vector<std::string>& requiredFiles);

}  // namespace sh3
