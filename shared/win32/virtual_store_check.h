// Looks at a game folder as Windows shows it to the game, and tells the
// player when the tool edits the game's VirtualStore copies (and why), or
// when saving needs administrator rights.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/core/game_finding/virtual_store.h"
#include "shared/core/window/toolkit.h"

namespace sh3::win32 {

// The facts about `gameFolder` (ending in "\") and the `files` in it that
// the tool edits (relative paths), asked of this system: a file with a
// copy counts as a copy, one without as writable or not.
GameFolderAccess AskGameFolderAccess(const std::string& gameFolder, const std::vector<std::string>& files);

// Shows VirtualStoreMessage in a message box titled `tool`, when there is
// one. The program goes on either way.
void TellWhereTheGameReads(Toolkit& toolkit, std::string_view tool, const std::string& gameFolder,
                           const std::vector<std::string>& files);

}  // namespace sh3::win32
