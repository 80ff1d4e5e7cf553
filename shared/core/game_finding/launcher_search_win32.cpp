// Windows keeps the game's own registry entry; launchers need no search.
#include "shared/core/game_finding/launcher_search.h"

namespace sh3 {

LauncherSearch SearchLaunchers()
{
    return {};
}

}  // namespace sh3

namespace sh3 {

void UseGamePrefix(const std::string&)
{
}

std::string RegistryPlace()
{
    return "HKEY_LOCAL_MACHINE\\SOFTWARE\\Ubisoft\\Silent Hunter III";
}

}  // namespace sh3
