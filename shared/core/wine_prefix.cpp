/*
 * Works out the Wine prefix folder from the environment alone, without looking at the disk.
 */
#include "wine_prefix.h"

#include <cstdlib>

namespace sh3::wine {

std::string PrefixFolder()
{
    std::string folder;
    // A variable set to an empty text counts as unset.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
        folder = prefix;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.wine";
    }
    // A lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace sh3::wine
