// Looks at a game folder as Windows shows it to the game, and tells the
// player when what the tool would change is not what the game reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/core/game_finding/virtual_store.h"
#include "shared/core/window/toolkit.h"

namespace sh3::win32 {

// The facts about `gameFolder` (ending in "\") and the `files` in it that
// the tool edits (relative paths), asked of this system.
GameFolderAccess AskGameFolderAccess(const std::string& gameFolder, const std::vector<std::string>& files);

// Shows VirtualStoreMessage in a message box titled `tool`, when there is
// one. The program goes on either way.
void TellWhereTheGameReads(Toolkit& toolkit, std::string_view tool, const std::string& gameFolder,
                           const std::vector<std::string>& files);

}  // namespace sh3::win32
