/*
 * Chooses the Wine prefix: a folder kept in one function-local static wins, and while that is
 * empty each query reads the environment afresh. Both sources lose their trailing slashes.
 */
#include "shared/core/host/wine_prefix.h"

#include <cstdlib>

namespace sh3::wine {
namespace {
std::string& ChosenPrefix()
{
    static std::string folder;
    return folder;
}
}  // namespace

std::string PrefixFolder()
{
    if (!ChosenPrefix().empty())
        return ChosenPrefix();
    return EnvironmentPrefixFolder();
}

std::string EnvironmentPrefixFolder()
{
    std::string folder;
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
        folder = prefix;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.wine";
    }
    // Stopping at one character keeps the root "/" intact; "/opt/wine//" becomes "/opt/wine".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

void UsePrefixFolder(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    ChosenPrefix() = std::move(folder);
}

}  // namespace sh3::wine
