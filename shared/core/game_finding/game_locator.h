// Finding the game's installation folder (the game folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/window/toolkit.h"

namespace sh3 {

struct GameFolderSearch {
    bool found = false;
    std::string gameFolder;  // ends in exactly one "\" when found
    std::string title;       // the message to show when not found
    std::string text;
    // Nothing was found anywhere: the player may choose the folder.
    bool mayChoose = false;
    // The places looked at, as the player's system writes them.
    std::vector<std::string> searched;
    // Where a folder chooser starts: the first game launcher library
    // found, else the player's home folder.
    std::string chooseFrom;
};

// With `gameFolder` given (the --game-folder option), that folder and no
// other. Otherwise the program's own folder when it holds "SH3.EXE", else
// the folder named by the game's registry entry, else the folder the
// player chose before, else a game launcher's installation. Then every
// required file (relative to the game folder, tested in order) must exist.
// Shows nothing itself.
// The message that a required game file is missing; `shownPath` as the
// player reads it (DisplayPath).
std::string MissingGameFileMessage(std::string_view shownPath);

GameFolderSearch SearchGameFolder(const std::vector<std::string>& requiredFiles,
                                  const std::optional<std::string>& gameFolder = std::nullopt);

// SearchGameFolder for the program's command line. When nothing is found,
// its message offers to choose the folder (OK, the default, opens the
// chooser); a chosen folder that holds "SH3.EXE" is remembered for the
// next start. On any other failure, or when the player declines, the
// message box (stop icon) is followed by the end of the program with
// status 1; a failure with --game-folder is also told on the terminal. Returns the game folder, or "" after
// ending the program (only a test toolkit lets the call return then).
std::string LocateGameFolder(Toolkit& toolkit, const std::vector<std::string>& requiredFiles);

}  // namespace sh3
