// Wine keeps no VirtualStore: the game reads the files in its folder.
#include "shared/core/game_finding/protected_game_folder.h"

#include "shared/core/host/game_file_copies.h"

namespace sh3 {

ProtectedGameFolder AskProtectedGameFolder(const std::string&)
{
    return {};
}

void EditTheCopiesTheGameReads(const std::string&)
{
    host::UseGameFileCopies({}, {});
}

}  // namespace sh3
