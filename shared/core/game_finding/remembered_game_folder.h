// The game folder the player chose when it could not be found, kept for the
// next start: $XDG_CONFIG_HOME/sh3tools/game-folder (else
// ~/.config/sh3tools/game-folder), on Windows %APPDATA%\sh3tools\game-folder.
#pragma once

#include <string>

namespace sh3 {

// The remembered folder as the programs hold paths, or "" when none is.
std::string RememberedGameFolder();

// Keeps `folder` for the next start. False when it cannot be written.
bool RememberGameFolder(const std::string& folder);

// The host path of the file that keeps it ("" when the host gives no
// place for settings).
std::string RememberedGameFolderFile();

}  // namespace sh3
