/*
 * Identifies a folder through a briefly opened handle and completes paths by text alone, without
 * resolving links.
 */
#include "shared/core/host/folder_identity.h"

#include <windows.h>

#include <vector>

#include "shared/core/text/utf16.h"

namespace sh3::host {

FolderIdentity IdentifyFolder(const std::string& hostPath)
{
    // A folder opens only with backup semantics; no access right is asked.
    const HANDLE folder =
        CreateFileW(Utf8ToWide(hostPath).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    // Plain files open too, so the attribute decides whether this is a folder.
    const bool known =
        GetFileInformationByHandle(folder, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(folder);
    if (!known)
        return {};
    // The index comes in two halves: high 1 and low 2 give 0x100000002.
    return {true, info.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::string FullFolderPath(const std::string& hostPath)
{
    const std::wstring wide = Utf8ToWide(hostPath);
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return hostPath;
    std::vector<wchar_t> full(size);
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // The size counts the terminating null, the length does not: "C:\a" gives 5, then 4. A length
    // of size or more did not fit.
    if (length == 0 || length >= size)
        return hostPath;
    return WideToUtf8(std::wstring_view(full.data(), length));
}

}  // namespace sh3::host
