/*
 * Places the settings folder under APPDATA, or gives an empty path when that is unset or empty.
 */
#include <cstdlib>

#include "settings_folder.h"

namespace sh3::host {

std::string SettingsFolder()
{
    const char* appData = std::getenv("APPDATA");
    if (!appData || !*appData)
        return {};
    return std::string(appData) + "\\sh3tools";
}

}  // namespace sh3::host
