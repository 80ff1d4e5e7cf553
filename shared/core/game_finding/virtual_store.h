// A game installed in a folder that Windows protects (Program Files): the
// game is a 32-bit program without a manifest, so when it runs with the
// player's rights Windows redirects its writes there to the player's
// VirtualStore folder and afterwards gives it those copies instead of the
// files in the game folder. The tools are 64-bit programs and never
// redirected: they edit those copies themselves (protected_game_folder.h).
// This says where each file is edited and what the player is told.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sh3 {

// Where Windows keeps the player's copy of `path`: the VirtualStore folder
// under the local application data folder, followed by the path without
// its drive ("C:\Program Files\SH3\a.cfg" gives
// "<localAppData>\VirtualStore\Program Files\SH3\a.cfg"). Empty when the
// path does not start with a drive letter.
std::string VirtualStoreCopyPath(std::string_view localAppData, std::string_view path);

// True when `path` is `folder` or lies inside it, letter case ignored.
bool IsInsideFolder(std::string_view path, std::string_view folder);

// What is known about the game folder when a tool starts.
struct GameFolderAccess {
    bool insideProtectedFolder;  // Program Files, Program Files (x86), Windows
    bool toolRedirected;         // this process's writes go to VirtualStore too
    bool copiesExist;            // VirtualStore holds a copy of a file the tool edits
    bool filesWritable;          // each file the tool edits without a copy opens for writing
};

// The message for the player, or nothing when the tool edits the game
// folder's files, as the game reads them, and may save them. `tool` is the
// program's name; `copyFolder` the game folder's VirtualStore folder.
std::optional<std::string> VirtualStoreMessage(const GameFolderAccess& access, std::string_view tool,
                                               std::string_view gameFolder, std::string_view copyFolder);

}  // namespace sh3
