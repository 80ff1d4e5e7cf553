// The player's own copies of game files that the game reads in place of
// the files in its folder: Windows keeps them (in VirtualStore) for a game
// under Program Files once the game changed a file there. While a copy
// folder is set, each game file that has a copy resolves to that copy, so
// a tool reads and writes what the game reads; a file without one stays
// in the game folder.
#pragma once

#include <string>
#include <string_view>

namespace sh3::host {

// From now on, files inside `gameFolder` resolve to their copies inside
// `copyFolder` where those exist (both logical folder paths). Two empty
// texts: no copies.
void UseGameFileCopies(std::string gameFolder, std::string copyFolder);

// Where the copy of `logicalPath` would lie ("" when no copy folder is set
// or the path is not inside the game folder). Whether it is there is for
// the caller to find out.
std::string GameFileCopyPath(std::string_view logicalPath);

// The game folder's path that the copy at `path` stands for; `path` itself
// when it lies outside the copy folder. "\" and "/" count as the same and
// letter case is ignored.
std::string OriginalOfCopy(std::string_view path);

}  // namespace sh3::host
