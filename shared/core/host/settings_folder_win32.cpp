/*
 * Reads APPDATA as UTF-16 and returns the settings path in UTF-8.
 */
#include <windows.h>

#include "shared/core/host/settings_folder.h"
#include "shared/core/text/utf16.h"

namespace sh3::host {

std::string SettingsFolder()
{
    wchar_t appData[32768] = {};
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", appData, 32768);
    // Zero means unset or empty; a too-small buffer yields the size needed.
    if (n == 0 || n >= 32768)
        return {};
    return WideToUtf8(std::wstring_view(appData, n)) + "\\sh3tools";
}

}  // namespace sh3::host
