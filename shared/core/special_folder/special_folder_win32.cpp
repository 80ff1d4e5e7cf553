// Special shell folders on Windows.
#include <shlobj.h>
#include <windows.h>

#include "shared/core/special_folder/special_folder.h"
#include "shared/core/text/utf16.h"

namespace sh3 {

std::string GetSpecialFolder(std::int32_t folderId)
{
    wchar_t path[MAX_PATH] = {};
    // The wide call keeps characters that the ANSI code page lacks; any result but S_OK, S_FALSE
    // included, gives "".
    if (SHGetFolderPathW(nullptr, folderId, nullptr, 0, path) != S_OK)
        return {};
    return WideToUtf8(path);
}

}  // namespace sh3
