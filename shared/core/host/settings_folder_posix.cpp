#include <cstdlib>

#include "shared/core/host/settings_folder.h"

namespace sh3::host {

std::string SettingsFolder()
{
    // A relative XDG_CONFIG_HOME is to be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/sh3tools";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.config/sh3tools";
    return {};
}

}  // namespace sh3::host
