// A game folder that Windows protects (Program Files): the game is a
// 32-bit program without a manifest, so when it runs with the player's
// rights Windows redirects its writes there to the player's VirtualStore
// folder and from then on gives it those copies in place of the files in
// the game folder. The tools are 64-bit programs, which Windows never
// redirects: they follow the game's copies themselves.
#pragma once

#include <string>

namespace sh3 {

struct ProtectedGameFolder {
    bool insideProtectedFolder = false;  // Program Files, Program Files (x86), Windows
    bool toolRedirected = false;         // this process is redirected as the game is
    std::string copyFolder;              // the game folder's VirtualStore folder, ending in "\"
};

// The facts about `gameFolder` (ending in "\"), asked of this system;
// nothing is protected on a host without VirtualStore.
ProtectedGameFolder AskProtectedGameFolder(const std::string& gameFolder);

// From now on each game file is read and written where the game reads it:
// its copy in the VirtualStore folder where the game folder is protected
// and the copy exists, else the file in the game folder.
void EditTheCopiesTheGameReads(const std::string& gameFolder);

}  // namespace sh3
