// Special shell folders on Windows.
#include <shlobj.h>
#include <windows.h>

#include "special_folder.h"

namespace sh3 {

std::string GetSpecialFolder(std::int32_t folderId)
{
    char path[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, folderId, nullptr, 0, path) != S_OK)
        return {};
    return std::string(path);
}

}  // namespace sh3
